// SPDX-License-Identifier: MIT
// Renders the application icon, one scalable drawing (packaging/icons/tirval.svg), into the
// files the packages carry: a PNG for each size of the hicolor theme and the Qt window
// (tirval-16.png … tirval-256.png) and the .ico for the Windows program and its installer, with
// 16, 24, 32, 48 and 256 pixels, each a PNG inside it (Windows Vista and later read those).
//
//   make_icon SVG DIR           writes the PNGs and tirval.ico into DIR
//   make_icon --check SVG DIR   renders again and compares the pixels with the files in DIR:
//                               exit status 1, and the names, when any differs
//
// The check compares pixels, not bytes, so that another PNG encoder's bytes do not count.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int pngSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int icoSizes[] = {16, 24, 32, 48, 256};

QImage render(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);  // 0: the smallest file
    return bytes;
}

void put16(QByteArray& out, unsigned v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}
void put32(QByteArray& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
unsigned get16(const QByteArray& in, qsizetype at) {
    return static_cast<unsigned char>(in[at]) | static_cast<unsigned char>(in[at + 1]) << 8;
}
unsigned get32(const QByteArray& in, qsizetype at) { return get16(in, at) | get16(in, at + 2) << 16; }

// An .ico: the directory of its images, then the images, each a PNG.
QByteArray ico(const std::vector<QByteArray>& images, const std::vector<int>& sizes) {
    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, static_cast<unsigned>(images.size()));
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = sizes[i];
        out.append(static_cast<char>(size == 256 ? 0 : size));  // 0 stands for 256
        out.append(static_cast<char>(size == 256 ? 0 : size));
        out.append('\0');  // no palette
        out.append('\0');
        put16(out, 1);   // planes
        put16(out, 32);  // bits a pixel
        put32(out, static_cast<unsigned>(images[i].size()));
        put32(out, offset);
        offset += static_cast<unsigned>(images[i].size());
    }
    for (const QByteArray& image : images) out.append(image);
    return out;
}

// The images of an .ico, by size, read back; nothing when it is not one as written above.
std::optional<std::vector<QImage>> readIco(const QByteArray& in) {
    if (in.size() < 6 || get16(in, 0) != 0 || get16(in, 2) != 1) return std::nullopt;
    const unsigned count = get16(in, 4);
    std::vector<QImage> images;
    for (unsigned i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * static_cast<qsizetype>(i);
        if (in.size() < entry + 16) return std::nullopt;
        const unsigned length = get32(in, entry + 8), offset = get32(in, entry + 12);
        if (offset + length > static_cast<unsigned>(in.size())) return std::nullopt;
        QImage image = QImage::fromData(in.mid(offset, length), "PNG");
        if (image.isNull()) return std::nullopt;
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool check = argc == 4 && QByteArray(argv[1]) == "--check";
    if (argc != (check ? 4 : 3)) {
        std::fprintf(stderr, "usage: make_icon [--check] SVG DIR\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[check ? 2 : 1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "make_icon: %s is not a drawing\n", argv[check ? 2 : 1]);
        return 1;
    }
    const QString dir = QString::fromLocal8Bit(argv[check ? 3 : 2]) + QLatin1Char('/');
    auto pngName = [&](int size) { return dir + QStringLiteral("tirval-%1.png").arg(size); };
    const QString icoName = dir + QStringLiteral("tirval.ico");

    std::vector<int> sizes(std::begin(icoSizes), std::end(icoSizes));
    if (!check) {
        for (int size : pngSizes) {
            if (!write(pngName(size), png(render(svg, size)))) return 1;
        }
        std::vector<QByteArray> images;
        for (int size : icoSizes) images.push_back(png(render(svg, size)));
        return write(icoName, ico(images, sizes)) ? 0 : 1;
    }

    int differ = 0;
    for (int size : pngSizes) {
        const QImage committed = QImage(pngName(size)).convertToFormat(QImage::Format_ARGB32);
        if (committed != render(svg, size)) {
            std::fprintf(stderr, "not as drawn: %s\n", qPrintable(pngName(size)));
            ++differ;
        }
    }
    QFile file(icoName);
    const std::optional<std::vector<QImage>> images =
        file.open(QIODevice::ReadOnly) ? readIco(file.readAll()) : std::nullopt;
    bool icoSame = images && images->size() == sizes.size();
    for (std::size_t i = 0; icoSame && i < sizes.size(); ++i) {
        icoSame = (*images)[i] == render(svg, sizes[i]);
    }
    if (!icoSame) {
        std::fprintf(stderr, "not as drawn: %s\n", qPrintable(icoName));
        ++differ;
    }
    if (differ > 0) {
        std::fprintf(stderr, "run scripts/redraw_icons.sh and commit the icons\n");
        return 1;
    }
    return 0;
}
