#pragma once

// What every benchmark program of Quorva shares: a temporary application folder with a freshly
// delivered database, and the program's main with Qt's application object.
#include "common/app_paths.h"
#include "db/delivery.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Made the program's application folder for its lifetime, with a freshly delivered database.
class BenchFolder {
public:
    BenchFolder() {
        quorva::set_app_folder(dir_.path());
        if (!quorva::deliver_database(quorva::database_path()).ok)
            qFatal("Cannot deliver the benchmark's database");
    }
    ~BenchFolder() { quorva::set_app_folder(QString()); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// The main of a benchmark program whose benchmarks need Qt's application object of the given class
// (QCoreApplication, or QApplication for windows, offscreen unless a platform is named).
#define QUORVA_BENCHMARK_MAIN(Application)                                                         \
    int main(int argc, char** argv) {                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        Application app(argc, argv);                                                               \
        benchmark::Initialize(&argc, argv);                                                        \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                    \
            return 1;                                                                              \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }
