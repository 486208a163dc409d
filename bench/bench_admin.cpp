// Speed of the organisation details window with the longest addresses a user could paste: a
// megabyte without a blank must not stall the window (target: under a second).
#include "admin/frm_company_details.h"
#include "bench_support.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

using namespace quorva;

namespace {

void BM_PasteMegabyteAddress(benchmark::State& state) {
    const BenchFolder folder;
    Frm_CompanyDetails window;
    window.resize(640, 360);
    window.show();
    const QString pasted(1 << 20, u'x');
    for (auto _ : state) {
        window.RTB_Address->clear();
        window.RTB_Address->insertPlainText(pasted);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PasteMegabyteAddress)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

QUORVA_BENCHMARK_MAIN(QApplication)
