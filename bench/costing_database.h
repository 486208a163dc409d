#pragma once

// The database both costing benchmarks measure against.
#include "bench_support.h"
#include "db/conclass.h"

#include <QSqlQuery>

namespace costing_bench {

inline constexpr int kRows = 10000;

inline QString project_name(int i) {
    return QStringLiteral("Project number %1").arg(i);
}

// A temporary application folder whose database holds 10,000 cost items and 10,000 projects,
// each project with an effort, a cost per person day and three cost lines.
class BenchDatabase {
public:
    BenchDatabase() {
        quorva::ConClass con;
        con.conopen();
        QSqlDatabase db = con.cn();
        db.transaction();
        QSqlQuery item(db);
        item.prepare(QStringLiteral("insert into tqmxv_cost_items (fqm_xv_cst_itm_desc, "
                                    "fqm_xv_cst_itm_utrt) values (?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            item.addBindValue(QStringLiteral("Cost item number %1").arg(i));
            item.addBindValue(10.0 + i % 500);
            item.exec();
        }
        item.finish();
        QSqlQuery project(db);
        project.prepare(QStringLiteral(
            "insert into project (fqm_xv_project_id, fqm_xv_project_name, fqm_et_est_tech, "
            "fqm_xv_est_effort, fqm_xv_pd_cost, fqm_xv_cost1, fqm_xv_qt1, fqm_xv_utrt1, "
            "fqm_xv_cost2, fqm_xv_qt2, fqm_xv_utrt2, fqm_xv_cost3, fqm_xv_qt3, fqm_xv_utrt3) "
            "values (?, ?, 'Function Points', ?, 2500, 'Travel', 4, 250, 'Hotel', 2, 90, "
            "'Licence', 1, 1200)"));
        for (int i = 0; i < kRows; ++i) {
            project.addBindValue(QStringLiteral("P%1").arg(i));
            project.addBindValue(project_name(i));
            project.addBindValue(10.125 + i);
            project.exec();
        }
        project.finish();
        db.commit();
    }

private:
    BenchFolder folder_; // made first: the folder the database is filled in
};

inline BenchDatabase& database() {
    static BenchDatabase instance;
    return instance;
}

} // namespace costing_bench
