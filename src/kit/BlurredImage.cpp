/*
 * Blurs a copy of an image with three rounds of a horizontal and a vertical box pass, each working
 * in place on the result of the one before. The same pass serves both directions, because the
 * caller swaps the two strides and the two lengths.
 */
#include "kit/BlurredImage.h"

#include <QList>
#include <algorithm>
#include <cstring>

namespace {

// One box pass along rows (step 1) or columns (step = width) of 4-byte pixels.
void boxPass(uchar *bits, int lines, int length, qsizetype lineStride, qsizetype pixelStride, int radius)
{
    QList<int> sums(4);
    // Holds the line's original pixels, since the output overwrites them while the window still
    // needs them.
    QList<uchar> line(qsizetype(length) * 4);
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        uchar *start = bits + l * lineStride;
        for (int i = 0; i < length; ++i)
            std::memcpy(&line[qsizetype(i) * 4], start + i * pixelStride, 4);
        for (int c = 0; c < 4; ++c)
            sums[c] = 0;
        // Positions past an end repeat the edge pixel. With radius 1 and values 0, 90, 0 the first
        // sum is 0 + 0 + 90, which gives 90 / 3 = 30.
        for (int i = -radius; i <= radius; ++i) {
            const int k = std::clamp(i, 0, length - 1);
            for (int c = 0; c < 4; ++c)
                sums[c] += line[qsizetype(k) * 4 + c];
        }
        for (int i = 0; i < length; ++i) {
            uchar *out = start + i * pixelStride;
            for (int c = 0; c < 4; ++c)
                out[c] = uchar(sums[c] / window);
            const int leaving = std::clamp(i - radius, 0, length - 1);
            const int entering = std::clamp(i + radius + 1, 0, length - 1);
            for (int c = 0; c < 4; ++c)
                sums[c] += line[qsizetype(entering) * 4 + c] - line[qsizetype(leaving) * 4 + c];
        }
    }
}

}

namespace BlurredImage {

QImage blurred(const QImage &source, int radius)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1 || image.isNull())
        return image;
    // Radius 10 gives a box of 5, a window of 11 pixels; radius 1 is held at 1, as half of it
    // would round to 0.
    const int box = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image.bits(), image.height(), image.width(), image.bytesPerLine(), 4, box);
        boxPass(image.bits(), image.width(), image.height(), 4, image.bytesPerLine(), box);
    }
    return image;
}

}
