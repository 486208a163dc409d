#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The text of a PDF file as poppler's pdftotext reads it, in its layout mode.

// Its output, pages ended by form feeds; a failure is a text that says so.
inline QString pdftotext_output(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(reader.errorString());
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// The pages separated by form feeds, each line with every run of blanks made one blank.
inline QString pdf_text(const QString& path) {
    QStringList pages = pdftotext_output(path).split(u'\f');
    for (QString& page : pages) {
        QStringList lines = page.split(u'\n');
        for (QString& line : lines)
            line = line.simplified();
        page = lines.join(u'\n');
    }
    return pages.join(u'\f');
}

// One entry per page, each with every run of blanks, line ends included, made one blank.
inline QStringList pdf_pages(const QString& path) {
    QStringList pages = pdftotext_output(path).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}
