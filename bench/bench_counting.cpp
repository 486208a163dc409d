// Speed of the counting rules and of the number text form.
#include "common/numbers.h"
#include "estimation/counting.h"

#include <benchmark/benchmark.h>

using namespace quorva;

namespace {

// Cycles through the component types one by one while each complexity is held for five components
// in a row: components 0 to 4 take the first complexity, 5 to 9 the second, 10 to 14 the third,
// and 15 starts over.
QList<ComponentKind> make_components(int n) {
    QList<ComponentKind> components;
    components.reserve(n);
    for (int i = 0; i < n; ++i)
        components.append({kComponentTypes[i % kTypeCount], kComplexities[(i / 5) % 3]});
    return components;
}

// Target: under 10 ms for 100,000 components.
void BM_CountAndSummarise(benchmark::State& state) {
    const QList<ComponentKind> components = make_components(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const CountTable table = count_components(components);
        SummaryTexts summary =
            compute_summary(table, QStringLiteral("0.95"), QStringLiteral("0.65"));
        benchmark::DoNotOptimize(summary);
    }
    // Reported per component, so the rate stays comparable across different argument sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CountAndSummarise)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NumberRoundTrip(benchmark::State& state) {
    double value = 146.153846153846;
    for (auto _ : state) {
        const QString text = format_number(value);
        // Each round feeds the parsed text back and adds a millionth, so the value formatted
        // changes from one iteration to the next.
        value = read_number(text) + 0.000001;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_NumberRoundTrip);

} // namespace

BENCHMARK_MAIN();
