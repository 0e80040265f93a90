// canvas.h: a drawing surface over QPainter whose brush, font size and pen persist between calls.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QHash>
#include <QSize>
#include <QString>

#include <cstdint>
#include <map>

class QPainter;

namespace corvane {

// Colours are given as 0x00BBGGRR: red in the lowest byte.
constexpr QRgb rgbFromBgr(std::uint32_t bgr)
{
    return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// Text format flags of Canvas::drawText. A text is always one line, never wrapped, never
// elided, and clipped to its rectangle.
namespace textformat {
inline constexpr unsigned Top = 0x00;
inline constexpr unsigned Center = 0x01; // otherwise left aligned
inline constexpr unsigned Right = 0x02;
inline constexpr unsigned VCenter = 0x04;
inline constexpr unsigned Bottom = 0x08;
inline constexpr unsigned SingleLine = 0x20;
} // namespace textformat

// The em height in pixels of a font of `points` at `dpi` dots per inch:
// round(points * dpi / 72), halves rounded up.
int fontPixelSize(int points, int dpi);

// The resolution, in device pixels per inch, at which point sizes become pixels on a
// surface of `ratio` device pixels per 96-dpi pixel (Qt's device pixel ratio, from the
// desktop's density or QT_SCALE_FACTOR): 96 on a plain desktop, 144 at 150 %. Print then
// keeps its 96-dpi size against the cells, which scale by the same ratio.
int densityDpi(double ratio);

// What a canvas keeps from call to call and from one paint to the next: nothing resets it
// before a cell is drawn. The owner of the surface (the grid) holds one for its lifetime.
// Fonts are DejaVu Sans, regular, black; one QFont per pixel size is kept.
class CanvasState {
public:
    explicit CanvasState(int dpi = 96);

    QColor brushColor = Qt::white;
    int fontSize = 8;   // points
    int fontPixels = 0; // when not 0, the font's em in device pixels, whatever fontSize says
    QColor penColor = Qt::black;
    int penWidth = 1; // pixels
    QPoint penPos;

    int dpi() const { return m_dpi; }
    // A surface of another density; the fonts of each pixel size are kept.
    void setDpi(int dpi) { m_dpi = dpi; }
    const QFont &fontForPoints(int points);
    const QFontMetrics &metricsForPoints(int points);
    // The advance width of `text` in the font of `points`, as QFontMetrics gives it.
    // Measuring shapes the text, which costs as much as drawing it; the board only ever
    // shows digits and candidate strings, a few hundred texts per size, so each is
    // measured once per size and remembered.
    int textWidth(int points, const QString &text);
    // The same for a font given by its em in device pixels.
    const QFont &fontForPixels(int pixels);
    const QFontMetrics &metricsForPixels(int pixels);
    int textWidthInPixels(int pixels, const QString &text);
    // The em in device pixels of the present font: fontPixels, else fontSize's.
    int currentPixels() const;

private:
    struct Face {
        QFont font;
        QFontMetrics metrics;
        QHash<QString, int> widths;
    };
    Face &faceForPixels(int pixels);

    int m_dpi;
    std::map<int, Face> m_faces; // by pixel size
};

// Rectangles follow the board's convention: left and top inside, right and bottom outside,
// which is exactly QRect(left, top, width, height). Coordinates are those of the painter.
class Canvas {
public:
    Canvas(QPainter &painter, CanvasState &state);

    // Device pixels per inch of the surface.
    int dpi() const { return m_state.dpi(); }

    QColor brushColor() const { return m_state.brushColor; }
    void setBrushColor(const QColor &color) { m_state.brushColor = color; }
    // Fills the rectangle with the brush colour.
    void fillRect(const QRect &rect);

    int fontSize() const { return m_state.fontSize; }
    void setFontSize(int points)
    {
        m_state.fontSize = points;
        m_state.fontPixels = 0;
    }
    // Steps the font down from its present size, a device pixel at a time, until `text`
    // on one line fits `room`: its advance no wider, its ascent no taller. It stops at
    // `minPixels` (at most the present size), where the text may still not fit.
    void shrinkFontToFit(const QString &text, QSize room, int minPixels);
    // One line of text in the present font, placed in the rectangle by the textformat
    // flags and cut off at its edges; an empty text draws nothing.
    void drawText(const QString &text, const QRect &rect, unsigned format);

    QColor penColor() const { return m_state.penColor; }
    void setPenColor(const QColor &color) { m_state.penColor = color; }
    int penWidth() const { return m_state.penWidth; }
    void setPenWidth(int pixels) { m_state.penWidth = pixels; }
    QPoint penPos() const { return m_state.penPos; }
    void moveTo(int x, int y) { m_state.penPos = {x, y}; }
    // A solid, aliased segment from the pen position to (x, y), both ends included, with
    // round ends. A pen 3 pixels wide covers the segment's pixels and one more on every
    // side of them, the pixels beyond each end included. Moves the pen to (x, y).
    void lineTo(int x, int y);

private:
    QPainter &m_painter;
    CanvasState &m_state;
};

} // namespace corvane
