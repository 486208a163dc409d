#pragma once

#include "support/test_app_folder.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Rows that the reports read, written straight into a test's database.
namespace report_seed {

inline void add_company(TestAppFolder& folder, const QVariant& name) {
    folder.exec(QStringLiteral("insert into Tqmxv_CompanyDetails (fqm_xv_companyname, "
                               "fqm_xv_address) values (?, 'High Street 1')"),
                {name});
}

inline void add_project(TestAppFolder& folder, const QString& id, const QString& name,
                        const QVariant& size = QVariant(), const QVariant& effort = QVariant(),
                        const QString& technique = QStringLiteral("Function Points")) {
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                               "fqm_et_est_tech, fqm_xv_est_size, fqm_xv_est_effort) "
                               "values (?,?,?,?,?)"),
                {id, name, technique, size, effort});
}

inline void add_component(TestAppFolder& folder, const QString& id, const QString& module,
                          const QString& type, const QString& name,
                          const QString& complexity = QStringLiteral("Low"), int ftrs = 1,
                          int dets = 4) {
    folder.exec(QStringLiteral("insert into tqmxv_component (fqm_xv_projectid, fqm_xv_module, "
                               "fqm_xv_comp_desc, fqm_xv_comp_type, fqm_xv_comp_complexity, "
                               "fqm_xv_ftrs, fqm_xv_dets) values (?,?,?,?,?,?,?)"),
                {id, module, name, type, complexity, ftrs, dets});
}

// `count` External Inputs named "Component 000", "Component 001", ..., forty to a module
// ("Module 0", "Module 1", ...), written in one transaction.
inline void add_many_components(TestAppFolder& folder, const QString& id, int count) {
    folder.exec(QStringLiteral("begin"));
    for (int i = 0; i < count; ++i)
        add_component(folder, id, QStringLiteral("Module %1").arg(i / 40),
                      QStringLiteral("External Input"),
                      QStringLiteral("Component %1").arg(i, 3, 10, QChar(u'0')));
    folder.exec(QStringLiteral("commit"));
}

// The summary row of a project with the figures of a small estimate: 57 unadjusted function
// points, a factor of 1.07 and 12.3456 person days.
inline void add_summary(TestAppFolder& folder, const QString& id) {
    folder.exec(
        QStringLiteral("insert into report_fp (projectid, eilow, eiavg, eihigh, eolow, eoavg, "
                       "eohigh, eqlow, eqavg, eqhigh, ilflow, ilfavg, ilfhigh, eiflow, eifavg, "
                       "eifhigh, eitotal, eototal, eqtotal, ilftotal, eiftotal, T_UnadjFP, "
                       "VAF_Total, T_AdjFP, FP_PD, PerDays) values (?, 2, 1, 0, 1, 0, 1, 0, 0, "
                       "0, 0, 2, 0, 0, 0, 0, 10, 11, 0, 20, 0, 57, 1.07, 60.99, 4.94, 12.3456)"),
        {id});
}

// The saved costing of a project: its cost per person day and its lines (description, quantity,
// unit rate), the remaining lines saved as empty with 0 and 0 when `others_saved`.
struct CostLine {
    QString item;
    double quantity;
    double rate;
};
inline void set_costing(TestAppFolder& folder, const QString& id, const QVariant& pd_cost,
                        const QList<CostLine>& lines, bool others_saved = true) {
    QStringList sets = {QStringLiteral("fqm_xv_pd_cost = ?")};
    QVariantList values = {pd_cost};
    for (int k = 1; k <= 10; ++k) {
        if (k > lines.size() && !others_saved)
            break;
        sets << QStringLiteral("fqm_xv_cost%1 = ?, fqm_xv_qt%1 = ?, fqm_xv_utrt%1 = ?").arg(k);
        if (k <= lines.size())
            values << lines[k - 1].item << lines[k - 1].quantity << lines[k - 1].rate;
        else
            values << QStringLiteral("") << 0 << 0;
    }
    values << id;
    folder.exec(QStringLiteral("update project set %1 where fqm_xv_project_id = ?")
                    .arg(sets.join(QStringLiteral(", "))),
                values);
}

// The database of the golden files: an organisation, a function point project with its summary,
// components in two modules and a saved costing, and a project of another technique.
inline void seed_sample(TestAppFolder& folder) {
    add_company(folder, QStringLiteral("Acme Software Ltd"));
    add_project(folder, QStringLiteral("P1"), QStringLiteral("Payroll"), 60.99, 10.125);
    add_project(folder, QStringLiteral("P2"), QStringLiteral("Ledger"), QVariant(), QVariant(),
                QStringLiteral("Use Case Points"));
    add_project(folder, QStringLiteral("P3"), QStringLiteral("Tom's tool"), 12.5, 0.5);
    add_summary(folder, QStringLiteral("P1"));
    add_component(folder, QStringLiteral("P1"), QStringLiteral("Payments"),
                  QStringLiteral("External Output"), QStringLiteral("Payslip"),
                  QStringLiteral("Average"), 2, 12);
    add_component(folder, QStringLiteral("P1"), QStringLiteral("Payments"),
                  QStringLiteral("External Input"), QStringLiteral("Pay rise"));
    add_component(folder, QStringLiteral("P1"), QStringLiteral("Employees"),
                  QStringLiteral("Internal Logical File"), QStringLiteral("Employee file"),
                  QStringLiteral("Low"), 1, 19);
    add_component(folder, QStringLiteral("P1"), QStringLiteral("Payments"),
                  QStringLiteral("External Input"), QStringLiteral("Bonus"));
    add_component(folder, QStringLiteral("P3"), QStringLiteral("Other"),
                  QStringLiteral("External Query"), QStringLiteral("Not in Payroll"));
    set_costing(folder, QStringLiteral("P1"), 2500,
                {{QStringLiteral("Analyst"), 4, 250}, {QStringLiteral("Licences"), 3, 99.995}});
}

} // namespace report_seed
