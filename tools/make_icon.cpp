// SPDX-License-Identifier: MIT
// Draws the application icon and writes it as one .ico (32×32 in two colours, 32×32 and 16×16 in
// sixteen) and as PNGs of the sixteen-colour pictures: make_icon OUT.ico OUT16.png OUT32.png
//
// The picture: a bronze round bar seen end-on, lying on a steel sheet.
#include <QColor>
#include <QFile>
#include <QImage>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The standard sixteen-colour palette.
constexpr std::array<QRgb, 16> vga{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
enum : int { Black = 0, Olive = 3, Silver = 7, Grey = 8, Yellow = 11, White = 15 };
constexpr int clear = -1;

// One picture as palette indices, clear where transparent.
using Picture = std::vector<int>;

// Colour index of a point (x, y) in a 32-unit square; works for any pixel size.
int colourAt(double x, double y, bool twoColours) {
    const double cx = 13.0, cy = 13.5, r = 10.5;
    const double d = std::hypot(x - cx, y - cy);
    const bool inSheet = x >= 3 && x < 30 && y >= 19 && y < 28;
    if (d < r) {
        if (d >= r - 1.6) return Black;
        // A bright arc at the upper left, where the light falls on the bar's end.
        const bool arc = d >= r - 4.6 && d < r - 2.6 && x < cx - 1.0 && y < cy - 1.0;
        if (twoColours) return arc ? Black : White;
        if (arc) return Yellow;
        return Olive;
    }
    if (inSheet) {
        const bool edge = x < 4 || x >= 29 || y < 20 || y >= 27;
        if (twoColours) return edge ? Black : White;
        if (edge) return Grey;
        return (y < 21.5) ? White : Silver;
    }
    return clear;
}

Picture draw(int size, bool twoColours) {
    Picture p(static_cast<std::size_t>(size * size));
    const double unit = 32.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            p[static_cast<std::size_t>(y * size + x)] =
                colourAt((x + 0.5) * unit, (y + 0.5) * unit, twoColours);
        }
    }
    return p;
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// One image of the .ico: a device-independent bitmap of 1 or 4 bits a pixel, then its mask.
std::vector<std::uint8_t> dib(const Picture& p, int size, int bits) {
    const int colours = 1 << bits;
    std::vector<std::uint8_t> out;
    put32(out, 40);
    put32(out, static_cast<unsigned>(size));
    put32(out, static_cast<unsigned>(size * 2));  // colour rows and mask rows
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, static_cast<unsigned>(colours));
    put32(out, 0);
    for (int i = 0; i < colours; ++i) {
        const QRgb c = bits == 1 ? (i == 0 ? vga[Black] : vga[White]) : vga[static_cast<std::size_t>(i)];
        out.push_back(static_cast<std::uint8_t>(qBlue(c)));
        out.push_back(static_cast<std::uint8_t>(qGreen(c)));
        out.push_back(static_cast<std::uint8_t>(qRed(c)));
        out.push_back(0);
    }
    auto rows = [&](auto bitOf, int bitsPerPixel) {
        const int stride = ((size * bitsPerPixel + 31) / 32) * 4;
        for (int y = size - 1; y >= 0; --y) {
            std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
            for (int x = 0; x < size; ++x) {
                const unsigned v = bitOf(p[static_cast<std::size_t>(y * size + x)]);
                const int bit = x * bitsPerPixel;
                row[static_cast<std::size_t>(bit / 8)] |=
                    static_cast<std::uint8_t>(v << (8 - bitsPerPixel - bit % 8));
            }
            out.insert(out.end(), row.begin(), row.end());
        }
    };
    if (bits == 1) {
        rows([](int c) { return c == White ? 1U : 0U; }, 1);
    } else {
        rows([](int c) { return c == clear ? 0U : static_cast<unsigned>(c); }, 4);
    }
    rows([](int c) { return c == clear ? 1U : 0U; }, 1);  // the mask: 1 is transparent
    return out;
}

QImage toImage(const Picture& p, int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int c = p[static_cast<std::size_t>(y * size + x)];
            img.setPixel(x, y, c == clear ? 0U : vga[static_cast<std::size_t>(c)]);
        }
    }
    return img;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) return 2;
    struct Entry {
        int size, bits;
        std::vector<std::uint8_t> data;
    };
    std::vector<Entry> entries{{32, 1, dib(draw(32, true), 32, 1)},
                               {32, 4, dib(draw(32, false), 32, 4)},
                               {16, 4, dib(draw(16, false), 16, 4)}};
    std::vector<std::uint8_t> ico;
    put16(ico, 0);
    put16(ico, 1);  // an icon
    put16(ico, static_cast<unsigned>(entries.size()));
    unsigned offset = 6 + 16 * static_cast<unsigned>(entries.size());
    for (const Entry& e : entries) {
        ico.push_back(static_cast<std::uint8_t>(e.size));
        ico.push_back(static_cast<std::uint8_t>(e.size));
        ico.push_back(static_cast<std::uint8_t>(e.bits == 1 ? 2 : 16));
        ico.push_back(0);
        put16(ico, 1);
        put16(ico, static_cast<unsigned>(e.bits));
        put32(ico, static_cast<unsigned>(e.data.size()));
        put32(ico, offset);
        offset += static_cast<unsigned>(e.data.size());
    }
    for (const Entry& e : entries) ico.insert(ico.end(), e.data.begin(), e.data.end());

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(ico.data()), static_cast<qint64>(ico.size())) !=
            static_cast<qint64>(ico.size())) {
        return 1;
    }
    const bool ok = toImage(draw(16, false), 16).save(QString::fromLocal8Bit(argv[2]), "PNG") &&
                    toImage(draw(32, false), 32).save(QString::fromLocal8Bit(argv[3]), "PNG");
    return ok ? 0 : 1;
}
