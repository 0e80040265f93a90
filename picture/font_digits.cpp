// font_digits.cpp: digits drawn with QPainter on a QImage, read as a picture's cells are.
#include "font_digits.h"

#include "cell_mark.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <opencv2/core.hpp>

#include <set>

namespace corvane {

namespace {

// A given's height is about two thirds of its cell, in most programs and pages.
constexpr double kGlyphShare = 0.62;
// Cell sides trained at, pixels: the large draws the fonts' outlines, the small their
// hinted, pixel-snapped print as at 20-pixel cells.
constexpr int kLargeCell = 64;
constexpr int kSmallCell = 24;

bool hasDigits(const QFont &face)
{
    const QFontMetrics metrics(face);
    for (char32_t d = U'1'; d <= U'9'; ++d)
        if (!metrics.inFontUcs4(d))
            return false;
    return true;
}

} // namespace

std::vector<QFont> trainingFaces()
{
    std::vector<QFont> faces;
    for (const QString &family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        for (const bool bold : {false, true}) {
            for (const bool italic : {false, true}) {
                QFont face(family);
                face.setBold(bold);
                face.setItalic(italic);
                // A family without the digits would draw them from a fallback font.
                face.setStyleStrategy(QFont::NoFontMerging);
                if (hasDigits(face))
                    faces.push_back(face);
            }
        }
    }
    return faces;
}

std::vector<DigitSample> faceDigits(const QFont &face, int cellSide)
{
    QFont font = face;
    font.setPixelSize(static_cast<int>(kGlyphShare * cellSide + 0.5));
    QImage cell(cellSide, cellSide, QImage::Format_RGB888);
    std::vector<DigitSample> samples;
    for (int digit = 1; digit <= 9; ++digit) {
        cell.fill(Qt::white);
        QPainter painter(&cell);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(cell.rect(), Qt::AlignCenter, QString::number(digit));
        painter.end();
        const cv::Mat pixels(cell.height(), cell.width(), CV_8UC3, cell.bits(),
                             static_cast<size_t>(cell.bytesPerLine()));
        if (const auto mark = largeMark(pixels))
            samples.push_back({digit, digitFeatures(mark->shades)});
    }
    return samples;
}

const DigitClassifier &fontTrainedClassifier()
{
    static const DigitClassifier trained = [] {
        DigitClassifier all;
        std::set<DigitFeatures> seen;
        for (const QFont &face : trainingFaces())
            for (const int side : {kLargeCell, kSmallCell})
                for (const DigitSample &sample : faceDigits(face, side))
                    if (seen.insert(sample.features).second)
                        all.add(sample.digit, sample.features);
        return all;
    }();
    return trained;
}

} // namespace corvane
