// Renders the application's SVG icon into a square PNG of the given size, for the hicolor theme.
// Usage: quorva_render_icon <icon.svg> <out.png> <size>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

// Returns 2 when the arguments are wrong or the size is not a whole number from 16 to 1024, and 1
// when the SVG cannot be read or the PNG cannot be written. The image is cleared to transparent
// first, so whatever the icon leaves undrawn stays clear, and a non-square icon is scaled without
// stretching. The painter's block closes before the save, so drawing is finished when the PNG is
// written.
int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: %s <icon.svg> <out.png> <size>\n", argv[0]);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    bool ok = false;
    const int size = QString::fromLatin1(argv[3]).toInt(&ok);
    if (!ok || size < 16 || size > 1024) {
        std::fprintf(stderr, "The size must be a number of pixels from 16 to 1024.\n");
        return 2;
    }
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "Cannot read the icon %s.\n", argv[1]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter);
    }
    if (!image.save(target, "PNG")) {
        std::fprintf(stderr, "Cannot write %s.\n", argv[2]);
        return 1;
    }
    return 0;
}
