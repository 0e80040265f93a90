// sudoku_picture.cpp: a Sudoku picture for the end-to-end tests, written to a PNG file or shown in a window of its own, with the cells it shows printed.
//
// Usage: sudoku_picture write <file.png>   (on any platform, offscreen is enough)
//        sudoku_picture show <x> <y>       (a window at x, y until the program is ended)
//        sudoku_picture drag <file>        (a window that drags <file> away when pressed)
//        sudoku_picture drag-image         (a window that drags the picture's pixels away)
// Each prints the 81 cells the picture shows, row by row, '.' for an empty cell.
#include "drawn_grid.h"
#include "grid_looks.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>
#include <cstring>

using namespace corvane::test;

namespace {

// A window that starts a drag as the pointer presses it: of a file, as a file manager
// does, or of the picture's pixels, as an image viewer or a browser does.
class DragSource : public QLabel {
public:
    DragSource(QString path, QImage image)
        : m_path(std::move(path))
        , m_image(std::move(image))
    {
        setText(QStringLiteral("drag me"));
        setAlignment(Qt::AlignCenter);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *data = new QMimeData;
        if (m_image.isNull())
            data->setUrls({QUrl::fromLocalFile(m_path)});
        else
            data->setImageData(m_image);
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QString m_path;
    QImage m_image;
};

void printCells(const corvane::PuzzleCells &cells)
{
    for (const std::uint8_t v : cells)
        std::putchar(v == 0 ? '.' : static_cast<char>('0' + v));
    std::putchar('\n');
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const DrawnGrid drawn = drawGrid(gridLooks().front(), 40, 1);
    if (args.size() == 3 && args[1] == QLatin1String("write")) {
        if (!drawn.image.save(args[2]))
            return 1;
        printCells(drawn.shown);
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("show")) {
        QLabel window;
        window.setWindowTitle(QStringLiteral("A Sudoku"));
        window.setPixmap(QPixmap::fromImage(drawn.image));
        window.move(args[2].toInt(), args[3].toInt());
        window.show();
        printCells(drawn.shown);
        return app.exec();
    }
    const bool dragImage = args.size() == 2 && args[1] == QLatin1String("drag-image");
    if (dragImage || (args.size() == 3 && args[1] == QLatin1String("drag"))) {
        DragSource window(dragImage ? QString() : args[2], dragImage ? drawn.image : QImage());
        window.setWindowTitle(QStringLiteral("Files"));
        window.resize(200, 200);
        window.move(1200, 100);
        window.show();
        printCells(drawn.shown);
        return app.exec();
    }
    std::fprintf(stderr, "usage: sudoku_picture write <file.png> | show <x> <y> | drag <file> | drag-image\n");
    return 2;
}
