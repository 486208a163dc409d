#include "reports/report_painter.h"

#include <QFont>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <vector>

namespace quorva {

namespace {

Qt::Alignment alignment_of(Align align) {
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// Fonts sized for one device and scale, made once per distinct font of the report.
class FontCache {
public:
    FontCache(const QPaintDevice* device, double scale)
        : factor_(scale * 72.0 / (device ? device->logicalDpiY() : 72)) {}

    const QFont& font(const FontSpec& spec) {
        for (const auto& [key, font] : fonts_)
            if (key == spec)
                return font;
        QFont font(spec.family);
        font.setPointSizeF(spec.size * factor_);
        font.setBold(spec.bold);
        font.setItalic(spec.italic);
        fonts_.emplace_back(spec, font);
        return fonts_.back().second;
    }

private:
    double factor_;
    std::vector<std::pair<FontSpec, QFont>> fonts_;
};

QRectF scaled(const QRectF& rect, double scale) {
    return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
}

} // namespace

void paint_page(QPainter& painter, const PageModel& model, int page, double scale) {
    if (page < 0 || page >= model.page_count())
        return;
    painter.save();
    FontCache fonts(painter.device(), scale);
    const QFont* current = nullptr;
    unsigned pen_colour = 0xFFFFFFFF;
    for (const PlacedItem& placed : model.pages[page].items) {
        const ReportItem& item = *placed.item;
        const QRectF rect = scaled(placed.rect, scale);
        if (item.kind == ItemKind::Rule) {
            // At least one device pixel, so that a rule never vanishes on screen.
            QRectF line = rect;
            if (line.height() < 1)
                line.setHeight(1);
            painter.fillRect(line, QColor::fromRgb(item.colour));
            continue;
        }
        if (placed.text.isEmpty())
            continue;
        const QFont& font = fonts.font(item.font);
        if (current != &font) {
            painter.setFont(font);
            current = &font;
        }
        if (pen_colour != item.colour) {
            painter.setPen(QColor::fromRgb(item.colour));
            pen_colour = item.colour;
        }
        painter.drawText(rect, int(alignment_of(item.align) | Qt::AlignTop | Qt::TextSingleLine),
                         placed.text);
    }
    painter.restore();
}

PageGeometry page_geometry(const QPageLayout& layout) {
    return PageGeometry::with_paper(layout.fullRect(QPageLayout::Point).size());
}

QPageLayout default_page_layout() {
    const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(us ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

bool paint_report(QPagedPaintDevice& device, const PreparedReport& report) {
    const QPageLayout layout = device.pageLayout();
    const PageModel model = paginate(report, page_geometry(layout));
    const double scale = device.logicalDpiX() / 72.0;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter starts at the printable area; pages are drawn from the paper's corner.
    const QRect paint = layout.paintRectPixels(device.logicalDpiX());
    painter.translate(-paint.topLeft());
    const QPageRanges ranges = device.pageRanges();
    bool first = true;
    for (int page = 0; page < model.page_count(); ++page) {
        if (!ranges.isEmpty() && !ranges.contains(page + 1))
            continue;
        if (!first)
            device.newPage();
        first = false;
        paint_page(painter, model, page, scale);
    }
    return painter.end();
}

ExportOutcome export_pdf(const PreparedReport& report, const QPageLayout& paper,
                         const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    {
        QPdfWriter writer(&file);
        writer.setTitle(report.caption);
        writer.setCreator(QStringLiteral("Quorva"));
        writer.setPageLayout(
            QPageLayout(paper.pageSize(), paper.orientation(), QMarginsF(0, 0, 0, 0)));
        if (!paint_report(writer, report)) {
            file.cancelWriting();
            return {false, QStringLiteral("The PDF file could not be written.")};
        }
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

} // namespace quorva
