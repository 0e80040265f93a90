// icon_render_test.cpp: every rendered bitmap icon keeps the board's look: black frame, white cells, light blue selection.
#include <QColor>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// Probe points as fractions of the icon's side, on the 128-unit drawing: the frame is
// units 0-8 on every edge; cell (0, 1) spans x 8-40, y 48-80; the selected cell (1, 1)
// spans 48-80 both ways. Probes sit in the upper part of their cells, above the candidates.
constexpr double kFrameOuter = 2.0 / 128;
constexpr double kMiddle = 0.5;
constexpr double kPlainCellX = 24.0 / 128;
constexpr double kCellUpperY = 56.0 / 128;
constexpr double kSelectedX = 64.0 / 128;

QPoint at(int size, double fx, double fy)
{
    return QPoint(int(fx * size), int(fy * size));
}

// Distance in the largest channel, with alpha: a transparent pixel never matches.
int distance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())});
}

} // namespace

class IconRenderTest : public QObject {
    Q_OBJECT
private slots:
    void keepsTheBoardLook_data();
    void keepsTheBoardLook();
};

void IconRenderTest::keepsTheBoardLook_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    QTest::addColumn<QColor>("expected");

    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor selection(0xb0, 0xe0, 0xff);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QByteArray s = QByteArray::number(size);
        QTest::newRow(s + " frame top") << size << kMiddle << kFrameOuter << black;
        QTest::newRow(s + " frame left") << size << kFrameOuter << kMiddle << black;
        QTest::newRow(s + " frame bottom") << size << kMiddle << 1 - kFrameOuter << black;
        QTest::newRow(s + " frame right") << size << 1 - kFrameOuter << kMiddle << black;
        QTest::newRow(s + " plain cell") << size << kPlainCellX << kCellUpperY << white;
        QTest::newRow(s + " selected cell") << size << kSelectedX << kCellUpperY << selection;
    }
}

void IconRenderTest::keepsTheBoardLook()
{
    QFETCH(int, size);
    QFETCH(double, fx);
    QFETCH(double, fy);
    QFETCH(QColor, expected);

    const QString path = QStringLiteral(CORVANE_ICON_DIR "/%1x%1/io.github.corvane.Corvane.png").arg(size);
    const QImage icon(path);
    QVERIFY2(!icon.isNull(), qPrintable(path + " does not load"));
    QCOMPARE(icon.size(), QSize(size, size));

    const QPoint p = at(size, fx, fy);
    const QColor found = icon.pixelColor(p);
    // Edges of small renderings blend with their neighbours; the probes sit inside areas
    // at least one pixel wide, so a little blending is all that is allowed.
    QVERIFY2(distance(found, expected) <= 24,
             qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                            .arg(p.x()).arg(p.y())
                            .arg(found.name(QColor::HexArgb), expected.name(QColor::HexArgb))));
}

QTEST_GUILESS_MAIN(IconRenderTest)
#include "icon_render_test.moc"
