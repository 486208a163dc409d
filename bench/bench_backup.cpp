// Speed of the database backup and restore on a database of 10,000 components, each compared in
// the same run with the sqlite3 shell's ".backup" and ".restore" of the same files (target: at
// most 1.5 times the shell's time). The shell's time includes starting the shell, as a user who
// copies the file with it would see; ours includes everything the program does: for the restore,
// the private copy, the switch to the rollback journal and the full check of the source.
#include "admin/backup_restore.h"
#include "db/conclass.h"
#include "db/delivery.h"
#include "db/sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace quorva;

namespace {

constexpr int kComponents = 10000;

// Writes a delivered database with one project of 10,000 components to the path.
void make_database(const QString& path, const QString& project) {
    if (!deliver_database(path).ok)
        qFatal("Cannot deliver the database");
    ConClass con(path);
    if (!con.conopen())
        qFatal("Cannot open the database");
    QSqlDatabase db = con.cn();
    db.transaction();
    exec_sql(db,
             QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                            "fqm_et_est_tech) values (?, ?, 'Function Points')"),
             {project, QStringLiteral("Project ") + project});
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "insert into tqmxv_component (fqm_xv_recno, fqm_xv_projectid, fqm_xv_module, "
        "fqm_xv_comp_desc, fqm_xv_comp_type, fqm_xv_comp_complexity, fqm_xv_ftrs, fqm_xv_dets) "
        "values (?, ?, ?, ?, 'External Input', 'Average', ?, ?)"));
    for (int i = 0; i < kComponents; ++i) {
        insert.addBindValue(i + 1);
        insert.addBindValue(project);
        insert.addBindValue(QStringLiteral("Module %1").arg(i % 20));
        insert.addBindValue(QStringLiteral("Component number %1").arg(i));
        insert.addBindValue(1 + i % 3);
        insert.addBindValue(1 + i % 30);
        insert.exec();
    }
    insert.finish();
    db.commit();
}

// The live database open through a window's connection, a restore source of the same size and a
// folder for backups.
class BenchFiles {
public:
    BenchFiles() {
        QDir().mkpath(QDir(dir_.path()).filePath(QStringLiteral("app")));
        QDir().mkpath(QDir(dir_.path()).filePath(QStringLiteral("backups")));
        make_database(live, QStringLiteral("P1"));
        make_database(source, QStringLiteral("P2"));
        if (!con.conopen())
            qFatal("Cannot open the live database");
    }

    QTemporaryDir dir_;
    QString live = QDir(dir_.path()).filePath(QStringLiteral("app/Velmo.mdb"));
    QString source = QDir(dir_.path()).filePath(QStringLiteral("source.mdb"));
    QString backup = QDir(dir_.path()).filePath(QStringLiteral("backups/Velmo.mdb"));
    QString shell_backup = QDir(dir_.path()).filePath(QStringLiteral("backups/shell.mdb"));
    ConClass con{live};
};

BenchFiles& files() {
    static BenchFiles instance;
    return instance;
}

// Runs the sqlite3 shell on a database with one dot-command; false when it failed.
bool run_shell(const QString& database, const QString& command) {
#ifdef QUORVA_SQLITE3_SHELL
    static const QByteArray shell = QByteArrayLiteral(QUORVA_SQLITE3_SHELL);
#else
    static const QByteArray shell =
        QStandardPaths::findExecutable(QStringLiteral("sqlite3")).toLocal8Bit();
#endif
    if (shell.isEmpty())
        return false;
    const QByteArray db = database.toLocal8Bit();
    const QByteArray line = command.toLocal8Bit();
    std::vector<char*> argv{const_cast<char*>(shell.constData()), const_cast<char*>(db.constData()),
                            const_cast<char*>(line.constData()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, shell.constData(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using Clock = std::chrono::steady_clock;

// Mean seconds per run of the shell's command, kept for the comparison that follows it.
double shell_backup_seconds = 0;
double shell_restore_seconds = 0;

void report(benchmark::State& state, Clock::duration total, double* keep, double shell) {
    const double mean = std::chrono::duration<double>(total).count() /
                        double(std::max<int64_t>(1, state.iterations()));
    if (keep)
        *keep = mean;
    if (shell > 0)
        state.counters["vs_shell"] = mean / shell;
}

void BM_ShellBackup(benchmark::State& state) {
    BenchFiles& f = files();
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!run_shell(f.live, QStringLiteral(".backup '%1'").arg(f.shell_backup)))
            state.SkipWithError("the sqlite3 shell failed or is missing");
        total += Clock::now() - start;
    }
    report(state, total, &shell_backup_seconds, 0);
}
BENCHMARK(BM_ShellBackup)->Unit(benchmark::kMillisecond)->UseRealTime();

// Target: at most 1.5 times BM_ShellBackup (the vs_shell counter).
void BM_Backup(benchmark::State& state) {
    BenchFiles& f = files();
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const SqlResult result = backup_database(f.con.cn(), f.backup);
        total += Clock::now() - start;
        if (!result)
            state.SkipWithError(qPrintable(result.error));
    }
    report(state, total, nullptr, shell_backup_seconds);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShellRestore(benchmark::State& state) {
    BenchFiles& f = files();
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!run_shell(f.live, QStringLiteral(".restore '%1'").arg(f.source)))
            state.SkipWithError("the sqlite3 shell failed or is missing");
        total += Clock::now() - start;
    }
    report(state, total, &shell_restore_seconds, 0);
}
BENCHMARK(BM_ShellRestore)->Unit(benchmark::kMillisecond)->UseRealTime();

// Target: at most 1.5 times BM_ShellRestore (the vs_shell counter).
void BM_Restore(benchmark::State& state) {
    BenchFiles& f = files();
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const SqlResult result = restore_database(f.con.cn(), f.source);
        total += Clock::now() - start;
        if (!result)
            state.SkipWithError(qPrintable(result.error));
    }
    report(state, total, nullptr, shell_restore_seconds);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    files();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
