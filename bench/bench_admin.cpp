// Speed of the organisation details window with the longest addresses a user could paste: a
// megabyte without a blank must not stall the window (target: under a second).
#include "admin/frm_company_details.h"
#include "common/app_paths.h"
#include "db/delivery.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quorva;

namespace {

void BM_PasteMegabyteAddress(benchmark::State& state) {
    QTemporaryDir dir;
    set_app_folder(dir.path());
    deliver_database(database_path());
    Frm_CompanyDetails window;
    window.resize(640, 360);
    window.show();
    const QString pasted(1 << 20, u'x');
    for (auto _ : state) {
        window.RTB_Address->clear();
        window.RTB_Address->insertPlainText(pasted);
        QCoreApplication::processEvents();
    }
    set_app_folder(QString());
}
BENCHMARK(BM_PasteMegabyteAddress)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
