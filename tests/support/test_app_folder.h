#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

// A fresh temporary application folder holding a freshly delivered database, made the program's
// application folder for the object's lifetime. Gives tests a connection of their own to check
// and prepare rows.
class TestAppFolder {
public:
    TestAppFolder();
    ~TestAppFolder();
    TestAppFolder(const TestAppFolder&) = delete;
    TestAppFolder& operator=(const TestAppFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString database_file() const;

    // The test's own connection to the folder's database.
    QSqlDatabase db();

    // Runs a statement with bound values; fails the running test on error.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid QVariant.
    QVariant value(const QString& sql, const QVariantList& values = {});
    // Number of rows of a query of the form "select count(*) ...".
    int count(const QString& sql, const QVariantList& values = {});

private:
    QTemporaryDir dir_;
    QString connection_;
};
