// SPDX-License-Identifier: MIT
// Renders the application icon, one scalable drawing (packaging/icons/tirval.svg), into the
// files the packages carry: a PNG for each size of the hicolor theme and the Qt window
// (tirval-16.png … tirval-256.png) and the .ico for the Windows program and its installer. The
// .ico holds first the three images drawn by hand for few colours, each a bitmap with its
// palette and transparency mask as every Windows reads it: 32×32 in two colours
// (tirval-32-2.xpm), 32×32 and 16×16 in the sixteen standard colours (tirval-32-16.xpm,
// tirval-16-16.xpm); then the drawing at 16, 24, 32, 48 and 256 pixels in true colour, each a
// PNG inside it (Windows Vista and later read those).
//
//   make_icon SVG DIR           writes the PNGs and tirval.ico into DIR
//   make_icon --check SVG DIR   reads every image of tirval.ico back with Qt's own .ico reader
//                               and compares its pixels with the drawing rendered again or with
//                               its hand-drawn file, and each PNG's with the drawing: exit
//                               status 1, and the names, when any differs
//
// The check compares pixels, not bytes, so that another PNG encoder's bytes do not count.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int pngSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int icoSizes[] = {16, 24, 32, 48, 256};

// The two colours and the sixteen standard colours of Windows, in the order of their palettes.
constexpr std::array<QRgb, 2> twoColours = {0xFF000000, 0xFFFFFFFF};
constexpr std::array<QRgb, 16> sixteenColours = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// A hand-drawn image: its file, its size and the bits a pixel of its palette.
struct Drawn {
    const char* file;
    int size;
    int bits;
};
constexpr Drawn drawnImages[] = {{"tirval-32-2.xpm", 32, 1}, {"tirval-32-16.xpm", 32, 4}, {"tirval-16-16.xpm", 16, 4}};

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

// A palette image as an .ico holds it: its header (twice its height, for the mask), the palette,
// the colour indexes and then the transparency mask, each row from the bottom up and padded to
// four bytes. Nothing when a pixel is neither transparent nor one of the palette's colours.
std::optional<QByteArray> bitmap(const QImage& image, int bits) {
    const int size = image.width(), colours = 1 << bits;
    const QRgb* palette = bits == 1 ? twoColours.data() : sixteenColours.data();
    const int colourRow = (size * bits + 31) / 32 * 4, maskRow = (size + 31) / 32 * 4;
    QByteArray out;
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, static_cast<unsigned>(size));
    put32(out, static_cast<unsigned>(2 * size));
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    put32(out, 0);  // not compressed
    put32(out, static_cast<unsigned>((colourRow + maskRow) * size));
    put32(out, 0);
    put32(out, 0);
    put32(out, static_cast<unsigned>(colours));
    put32(out, 0);
    for (int i = 0; i < colours; ++i) {
        out.append(static_cast<char>(qBlue(palette[i])));
        out.append(static_cast<char>(qGreen(palette[i])));
        out.append(static_cast<char>(qRed(palette[i])));
        out.append('\0');
    }
    QByteArray indexes(colourRow * size, '\0'), mask(maskRow * size, '\0');
    for (int y = 0; y < size; ++y) {
        const int row = size - 1 - y;
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            int index = 0;  // a transparent pixel: black, and set in the mask
            if (qAlpha(pixel) == 0) {
                mask[row * maskRow + x / 8] = static_cast<char>(mask[row * maskRow + x / 8] | (0x80 >> (x % 8)));
            } else {
                while (index < colours && palette[index] != pixel) ++index;
                if (index == colours) return std::nullopt;
            }
            const int bit = x * bits;
            indexes[row * colourRow + bit / 8] =
                static_cast<char>(indexes[row * colourRow + bit / 8] | (index << (8 - bits - bit % 8)));
        }
    }
    return out + indexes + mask;
}

// An .ico image: its pixels' width, the colours of its palette (0: none) and its bits a pixel.
struct IcoImage {
    int size;
    int colours;
    int bits;
    QByteArray data;
};

// An .ico: the directory of its images, then the images.
QByteArray ico(const std::vector<IcoImage>& images) {
    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, static_cast<unsigned>(images.size()));
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (const IcoImage& image : images) {
        out.append(static_cast<char>(image.size == 256 ? 0 : image.size));  // 0 stands for 256
        out.append(static_cast<char>(image.size == 256 ? 0 : image.size));
        out.append(static_cast<char>(image.colours));
        out.append('\0');
        put16(out, 1);  // planes
        put16(out, static_cast<unsigned>(image.bits));
        put32(out, static_cast<unsigned>(image.data.size()));
        put32(out, offset);
        offset += static_cast<unsigned>(image.data.size());
    }
    for (const IcoImage& image : images) out.append(image.data);
    return out;
}

// The directory of an .ico read back: each image's size, colours and bits a pixel, and whether
// it is a PNG; nothing when it is not an .ico.
struct IcoEntry {
    int size;
    int colours;
    int bits;
    bool png;
};
std::optional<std::vector<IcoEntry>> readIcoDirectory(const QByteArray& in) {
    if (in.size() < 6 || get16(in, 0) != 0 || get16(in, 2) != 1) return std::nullopt;
    const unsigned count = get16(in, 4);
    std::vector<IcoEntry> entries;
    for (unsigned i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * static_cast<qsizetype>(i);
        if (in.size() < entry + 16) return std::nullopt;
        const unsigned length = get32(in, entry + 8), offset = get32(in, entry + 12);
        if (length < 8 || offset + length > static_cast<unsigned>(in.size())) return std::nullopt;
        const int size = static_cast<unsigned char>(in[entry]);
        entries.push_back({size == 0 ? 256 : size, static_cast<unsigned char>(in[entry + 2]),
                           static_cast<int>(get16(in, entry + 6)), in.mid(offset, 8) == "\x89PNG\r\n\x1a\n"});
    }
    return entries;
}

// Every image of an .ico as Qt's own reader decodes it.
std::vector<QImage> readIcoImages(const QString& path) {
    QImageReader reader(path, "ico");
    std::vector<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i)) break;
        images.push_back(reader.read().convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

// Two images alike: the same size and, pixel by pixel, both transparent or the same colour.
bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p != q && (qAlpha(p) != 0 || qAlpha(q) != 0)) return false;
        }
    }
    return true;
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

    std::vector<QImage> drawn;
    for (const Drawn& d : drawnImages) {
        const QImage image = QImage(dir + QLatin1String(d.file)).convertToFormat(QImage::Format_ARGB32);
        if (image.width() != d.size || image.height() != d.size || !bitmap(image, d.bits)) {
            std::fprintf(stderr, "make_icon: %s%s is not %d×%d in its %d colours\n", qPrintable(dir), d.file,
                         d.size, d.size, 1 << d.bits);
            return 1;
        }
        drawn.push_back(image);
    }
    if (!check) {
        for (int size : pngSizes) {
            if (!write(pngName(size), png(render(svg, size)))) return 1;
        }
        std::vector<IcoImage> images;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& d = drawnImages[i];
            images.push_back({d.size, 1 << d.bits, d.bits, *bitmap(drawn[i], d.bits)});
        }
        for (int size : icoSizes) images.push_back({size, 0, 32, png(render(svg, size))});
        return write(icoName, ico(images)) ? 0 : 1;
    }

    int differ = 0;
    for (int size : pngSizes) {
        const QImage committed = QImage(pngName(size)).convertToFormat(QImage::Format_ARGB32);
        if (committed != render(svg, size)) {
            std::fprintf(stderr, "not as drawn: %s\n", qPrintable(pngName(size)));
            ++differ;
        }
    }
    // The .ico: its directory names the hand-drawn images with their palettes and the rendered
    // ones in true colour, in that order, and each image read back is its drawing's.
    QFile file(icoName);
    const std::optional<std::vector<IcoEntry>> entries =
        file.open(QIODevice::ReadOnly) ? readIcoDirectory(file.readAll()) : std::nullopt;
    const std::vector<QImage> images = readIcoImages(icoName);
    const std::size_t count = std::size(drawnImages) + std::size(icoSizes);
    bool icoSame = entries && entries->size() == count && images.size() == count;
    for (std::size_t i = 0; icoSame && i < count; ++i) {
        const IcoEntry& entry = (*entries)[i];
        if (i < std::size(drawnImages)) {
            const Drawn& d = drawnImages[i];
            icoSame = entry.size == d.size && entry.bits == d.bits && entry.colours == (1 << d.bits) &&
                      !entry.png && samePixels(images[i], drawn[i]);
        } else {
            const int size = icoSizes[i - std::size(drawnImages)];
            icoSame = entry.size == size && entry.bits == 32 && entry.colours == 0 && entry.png &&
                      images[i] == render(svg, size);
        }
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
