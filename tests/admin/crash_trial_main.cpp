// One backup or restore for the crash trials (scripts/crash-trials.sh), which kill it with SIGKILL
// at a random moment of its copy step; also makes the trials' databases.
//
//   quorva_crash_trial make PATH COMPONENTS TAG   a delivered database with COMPONENTS components
//                                                 filed under the module TAG
//   quorva_crash_trial backup LIVE DESTINATION    backs LIVE up to DESTINATION
//   quorva_crash_trial restore LIVE SOURCE        restores SOURCE into LIVE
//   quorva_crash_trial check PATH                 the program's full check of a database file,
//                                                 as found after a kill (prints "ok" or why not)
//
// backup and restore print "copying" when the copy step starts and "done <microseconds>" when it
// ended well, each on a line of its own, flushed at once.
#include "admin/backup_restore.h"
#include "backup_fixtures.h"
#include "db/conclass.h"
#include "db/database_check.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

int usage() {
    std::fputs("usage: quorva_crash_trial make PATH COMPONENTS TAG\n"
               "       quorva_crash_trial backup LIVE DESTINATION\n"
               "       quorva_crash_trial restore LIVE SOURCE\n"
               "       quorva_crash_trial check PATH\n",
               stderr);
    return 2;
}

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return usage();
    const QString command = args.at(1);
    if (command == QStringLiteral("make") && args.size() == 5) {
        const QString error =
            backup_fixtures::make_quorva_database(args.at(2), args.at(3).toInt(), args.at(4));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "quorva_crash_trial: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (command == QStringLiteral("check") && args.size() == 3) {
        const quorva::DatabaseCheck check =
            quorva::check_database(args.at(2), quorva::CheckDepth::Integrity);
        say(check.ok() ? "ok" : qPrintable(check.reason()));
        return check.ok() ? 0 : 1;
    }
    if ((command != QStringLiteral("backup") && command != QStringLiteral("restore")) ||
        args.size() != 4)
        return usage();

    quorva::SqlResult result;
    QElapsedTimer copying;
    {
        quorva::ConClass con(args.at(2));
        if (!con.conopen()) {
            std::fputs("quorva_crash_trial: cannot open the database\n", stderr);
            return 1;
        }
        const auto started = [&] {
            say("copying");
            copying.start();
        };
        if (command == QStringLiteral("backup")) {
            quorva::BackupOptions options;
            options.before_copy = started;
            result = quorva::backup_database(con.cn(), args.at(3), options);
        } else {
            quorva::RestoreOptions options;
            options.before_copy = started;
            result = quorva::restore_database(con.cn(), args.at(3), options);
        }
    }
    if (!result.ok) {
        std::fprintf(stderr, "quorva_crash_trial: %s\n", qPrintable(result.error));
        return 1;
    }
    std::printf("done %lld\n", static_cast<long long>(copying.nsecsElapsed() / 1000));
    std::fflush(stdout);
    return 0;
}
