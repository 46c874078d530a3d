#pragma once

#include <QImage>

// A soft blur of a premultiplied ARGB image, for glows: three box passes each way
// approximate a Gaussian of about `radius` pixels. QPainter has no blur of its own,
// so charts draw what should glow into an image once and blur it here.
namespace BlurredImage {
QImage blurred(const QImage &source, int radius);
}
