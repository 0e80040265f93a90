// canvas.cpp: the canvas primitives on QPainter and the per-size font cache.
#include "canvas.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace corvane {

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kFallbackDpi = 96; // a plain desktop's

} // namespace

int fontPixelSize(int points, int dpi)
{
    // Halves round up, also below zero: floor(points * dpi / 72 + 1/2).
    const long long twice = 2LL * points * dpi + kPointsPerInch;
    const long long denominator = 2LL * kPointsPerInch;
    const long long quotient = twice / denominator;
    return static_cast<int>(twice % denominator < 0 ? quotient - 1 : quotient);
}

int densityDpi(double ratio)
{
    return qRound(kFallbackDpi * ratio);
}

CanvasState::CanvasState(int dpi)
    : m_dpi(dpi)
{
}

CanvasState::Face &CanvasState::faceForPixels(int requested)
{
    // A font needs an em of at least a pixel; such print only ever shows in cells too
    // small to hold a glyph anyway.
    const int pixels = std::max(1, requested);
    auto it = m_faces.find(pixels);
    if (it == m_faces.end()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setWeight(QFont::Normal);
        font.setItalic(false);
        font.setPixelSize(pixels);
        it = m_faces.emplace(pixels, Face{font, QFontMetrics(font), {}}).first;
    }
    return it->second;
}

const QFont &CanvasState::fontForPoints(int points)
{
    return fontForPixels(fontPixelSize(points, m_dpi));
}

const QFontMetrics &CanvasState::metricsForPoints(int points)
{
    return metricsForPixels(fontPixelSize(points, m_dpi));
}

int CanvasState::textWidth(int points, const QString &text)
{
    return textWidthInPixels(fontPixelSize(points, m_dpi), text);
}

const QFont &CanvasState::fontForPixels(int pixels)
{
    return faceForPixels(pixels).font;
}

const QFontMetrics &CanvasState::metricsForPixels(int pixels)
{
    return faceForPixels(pixels).metrics;
}

int CanvasState::currentPixels() const
{
    return fontPixels > 0 ? fontPixels : fontPixelSize(fontSize, m_dpi);
}

int CanvasState::textWidthInPixels(int pixels, const QString &text)
{
    Face &face = faceForPixels(pixels);
    auto it = face.widths.constFind(text);
    if (it == face.widths.constEnd()) {
        // The key is a deep copy: a text handed in may be a raw view of storage that
        // changes later.
        const QString key(text.constData(), text.size());
        it = face.widths.insert(key, face.metrics.horizontalAdvance(key));
    }
    return it.value();
}

Canvas::Canvas(QPainter &painter, CanvasState &state)
    : m_painter(painter)
    , m_state(state)
{
}

void Canvas::fillRect(const QRect &rect)
{
    m_painter.fillRect(rect, m_state.brushColor);
}

void Canvas::shrinkFontToFit(const QString &text, QSize room, int minPixels)
{
    int pixels = m_state.currentPixels();
    const auto fits = [&](int size) {
        return m_state.textWidthInPixels(size, text) <= room.width()
            && m_state.metricsForPixels(size).ascent() <= room.height();
    };
    while (pixels > minPixels && !fits(pixels))
        --pixels;
    m_state.fontPixels = pixels;
}

void Canvas::drawText(const QString &text, const QRect &rect, unsigned format)
{
    if (text.isEmpty() || rect.isEmpty())
        return;
    const int pixels = m_state.currentPixels();
    const QFontMetrics &metrics = m_state.metricsForPixels(pixels);
    const int textWidth = m_state.textWidthInPixels(pixels, text);
    const int lineHeight = metrics.height();

    int x = rect.left();
    if (format & textformat::Center)
        x += (rect.width() - textWidth) / 2;
    else if (format & textformat::Right)
        x += rect.width() - textWidth;
    int y = rect.top();
    if (format & textformat::VCenter)
        y += (rect.height() - lineHeight) / 2;
    else if (format & textformat::Bottom)
        y += rect.height() - lineHeight;

    m_painter.setFont(m_state.fontForPixels(pixels));
    m_painter.setPen(Qt::black);
    const QPoint baseline(x, y + metrics.ascent());
    // Clipping costs more than the text itself; only a line that overflows needs it.
    if (rect.contains(QRect(x, y, textWidth, lineHeight))) {
        m_painter.drawText(baseline, text);
        return;
    }
    m_painter.save();
    m_painter.setClipRect(rect, Qt::IntersectClip);
    m_painter.drawText(baseline, text);
    m_painter.restore();
}

void Canvas::lineTo(int x, int y)
{
    const QPoint from = m_state.penPos;
    const QPoint to(x, y);
    m_state.penPos = to;
    const int width = std::max(1, m_state.penWidth);
    if (from.x() == to.x() || from.y() == to.y()) {
        // Sampled at pixel centres, a pen whose ends are discs of the pen's width covers
        // the same pixels as the segment widened on every side: fill that band exactly.
        // (Qt's own aliased round caps leave corner pixels of the end rows uncovered.)
        const int before = (width - 1) / 2;
        const int after = width - 1 - before;
        const QRect band(QPoint(std::min(from.x(), to.x()) - before,
                                std::min(from.y(), to.y()) - before),
                         QPoint(std::max(from.x(), to.x()) + after,
                                std::max(from.y(), to.y()) + after));
        m_painter.fillRect(band, m_state.penColor);
        return;
    }
    m_painter.setPen(QPen(m_state.penColor, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawLine(from, to);
}

} // namespace corvane
