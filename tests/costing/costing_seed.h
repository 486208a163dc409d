#pragma once

#include "db/sql.h"
#include "support/test_app_folder.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows of the catalogue and of projects, written straight into a test's database, and the rows
// read back as texts.
namespace costing_seed {

inline void add_item(TestAppFolder& folder, const QVariant& description, const QVariant& cost) {
    folder.exec(QStringLiteral("insert into tqmxv_cost_items (fqm_xv_cst_itm_desc, "
                               "fqm_xv_cst_itm_utrt) values (?, ?)"),
                {description, cost});
}

inline void add_project(TestAppFolder& folder, const QString& id, const QVariant& name,
                        const QVariant& effort = QVariant(),
                        const QString& technique = QStringLiteral("Function Points")) {
    folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                               "fqm_et_est_tech, fqm_xv_est_effort) values (?, ?, ?, ?)"),
                {id, name, technique, effort});
}

// Sets cost line k (1 to 10) of every row of the project with this ID.
inline void set_line(TestAppFolder& folder, const QString& id, int k, const QVariant& description,
                     const QVariant& quantity, const QVariant& unitRate) {
    folder.exec(QStringLiteral("update project set fqm_xv_cost%1 = ?, fqm_xv_qt%1 = ?, "
                               "fqm_xv_utrt%1 = ? where fqm_xv_project_id = ?")
                    .arg(k),
                {description, quantity, unitRate, id});
}

// Each row of the query as its fields joined by "|", a Null field as "<null>".
inline QStringList row_texts(TestAppFolder& folder, const QString& sql,
                             const QVariantList& values = {}) {
    QStringList texts;
    const quorva::Result<QList<QSqlRecord>> rows = quorva::select_rows(folder.db(), sql, values);
    if (!rows)
        return {QStringLiteral("<error> ") + rows.error};
    for (const QSqlRecord& row : rows.value) {
        QStringList fields;
        for (int i = 0; i < row.count(); ++i)
            fields << (row.isNull(i) ? QStringLiteral("<null>") : row.value(i).toString());
        texts << fields.join(u'|');
    }
    return texts;
}

// The catalogue in stored order: description, unit cost and the unit cost's stored type.
inline QStringList catalogue(TestAppFolder& folder) {
    return row_texts(folder, QStringLiteral("select fqm_xv_cst_itm_desc, fqm_xv_cst_itm_utrt, "
                                            "typeof(fqm_xv_cst_itm_utrt) from tqmxv_cost_items "
                                            "order by rowid"));
}

// A project row's costing columns: the cost per person day, then each line as
// "description,quantity,unit rate" with the stored types of the numbers.
inline QStringList costing_row(TestAppFolder& folder, const QString& id) {
    QStringList columns{QStringLiteral("fqm_xv_pd_cost"), QStringLiteral("typeof(fqm_xv_pd_cost)")};
    for (int k = 1; k <= 10; ++k)
        columns << QStringLiteral("fqm_xv_cost%1").arg(k) << QStringLiteral("fqm_xv_qt%1").arg(k)
                << QStringLiteral("fqm_xv_utrt%1").arg(k)
                << QStringLiteral("typeof(fqm_xv_qt%1) || typeof(fqm_xv_utrt%1)").arg(k);
    const QStringList rows = row_texts(
        folder,
        QStringLiteral("select %1 from project where fqm_xv_project_id = ? order by rowid limit 1")
            .arg(columns.join(u',')),
        {id});
    if (rows.size() != 1)
        return rows;
    const QStringList fields = rows.first().split(u'|');
    QStringList out{fields[0] + u' ' + fields[1]};
    for (int k = 0; k < 10; ++k)
        out << fields.mid(2 + 4 * k, 4).join(u',');
    return out;
}

} // namespace costing_seed
