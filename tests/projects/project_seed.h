/*
 * Helpers that seed a test's database with rows for earlier estimates: a project row, its
 * components, its fourteen ratings, its summary figures and its costing figures. Each helper
 * writes through TestAppFolder::exec with every value bound to a placeholder. set_figures only
 * updates an existing project row, so add_project must run first for the same ID. The other
 * inserts take the ID as a plain column value and do not check that the project exists.
 */
#pragma once

#include "support/test_app_folder.h"

#include <QString>
#include <QVariant>

// Rows of earlier estimates, written straight into a test's database.
namespace project_seed {

// Defaults give a Development project running from 2024-01-08 to 2024-02-09 and estimated with
// Function Points; tests pass other types and dates to tell their sources apart.
inline void add_project(TestAppFolder& folder, const QString& id, const QString& name,
                        const QString& type = QStringLiteral("Development"),
                        const QString& start = QStringLiteral("2024-01-08"),
                        const QString& end = QStringLiteral("2024-02-09"),
                        const QString& technique = QStringLiteral("Function Points")) {
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                               "fqm_xv_project_type, fqm_xv_project_start_date, "
                               "fqm_xv_project_end_date, fqm_et_est_tech) values (?,?,?,?,?,?)"),
                {id, name, type, start, end, technique});
}

// A component as the component entry stores it: no record number unless one is given.
inline void add_component(TestAppFolder& folder, const QString& id, const QString& module,
                          const QString& name, const QVariant& recno = QVariant(),
                          const QVariant& ftrs = 2, const QVariant& dets = 7) {
    // Type and complexity are fixed literals in the SQL. A default QVariant binds as null in
    // fqm_xv_recno, and the counts default to 2 and 7.
    folder.exec(QStringLiteral("insert into tqmxv_component (fqm_xv_recno, fqm_xv_projectid, "
                               "fqm_xv_module, fqm_xv_comp_desc, fqm_xv_comp_type, "
                               "fqm_xv_comp_complexity, fqm_xv_ftrs, fqm_xv_dets) "
                               "values (?,?,?,?,'External Input','Average',?,?)"),
                {recno, id, module, name, ftrs, dets});
}

// Ratings 0,1,2,3,4,5,0,1,... over the fourteen characteristics, shifted by `shift`.
inline void add_ratings(TestAppFolder& folder, const QString& id, int shift = 0) {
    QVariantList values{id};
    // Fourteen values follow the ID, one per rating column. With shift 2 the row reads
    // 2,3,4,5,0,1,2,..., and every rating stays within 0 to 5.
    for (int i = 0; i < 14; ++i)
        values << (i + shift) % 6;
    folder.exec(QStringLiteral("insert into tqmxv_VAF (fqm_xv_projectid, fqm_xv_data_comm, "
                               "fqm_xv_distri_data_proc, fqm_xv_performance, fqm_xv_config, "
                               "fqm_xv_trans_rate, fqm_xv_old, fqm_xv_eue, fqm_xv_ou, "
                               "fqm_xv_complex_proc, fqm_xv_reuse, fqm_xv_inst_ease, "
                               "fqm_xv_ops_ease, fqm_xv_multi_sites, fqm_xv_facil_chng) "
                               "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                values);
}

// A summary row whose 25 figures are base, base + 1, ... base + 24.
inline void add_summary(TestAppFolder& folder, const QString& id, double base = 1) {
    QVariantList values{id};
    // The ID plus 25 figures fill the 26 placeholders; with base 1 the figures run from 1 to 25 in
    // column order.
    for (int i = 0; i < 25; ++i)
        values << base + i;
    folder.exec(QStringLiteral("insert into report_fp (projectid, eilow, eiavg, eihigh, eolow, "
                               "eoavg, eohigh, eqlow, eqavg, eqhigh, ilflow, ilfavg, ilfhigh, "
                               "eiflow, eifavg, eifhigh, eitotal, eototal, eqtotal, ilftotal, "
                               "eiftotal, T_UnadjFP, VAF_Total, T_AdjFP, FP_PD, PerDays) values "
                               "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                values);
}

// Size, effort, productivity, cost per person day and three of the ten cost lines.
inline void set_figures(TestAppFolder& folder, const QString& id, double size = 120.5) {
    folder.exec(QStringLiteral("update project set fqm_xv_est_size = ?, fqm_xv_est_effort = 60, "
                               "fqm_xv_productivity = 2, fqm_xv_pd_cost = 350.25, "
                               "fqm_xv_cost1 = 'Travel', fqm_xv_qt1 = 3, fqm_xv_utrt1 = 99.5, "
                               "fqm_xv_cost2 = '', fqm_xv_cost10 = 'Licence''s fee', "
                               "fqm_xv_qt10 = 1, fqm_xv_utrt10 = 1200 "
                               "where fqm_xv_project_id = ?"),
                {size, id});
}

} // namespace project_seed
