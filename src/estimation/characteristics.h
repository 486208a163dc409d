#pragma once

#include "estimation/counting.h"

#include <QString>
#include <QStringList>
#include <array>

// The fourteen General System Characteristics: the name shown and used by the guidance table, and
// the rating table's column that holds the degree of influence.
namespace quorva {

struct Characteristic {
    QString name;
    QString column;
};

// In the fixed order of the rating list.
inline const std::array<Characteristic, kCharacteristicCount> kCharacteristics = {{
    {QStringLiteral("Data Communications"), QStringLiteral("fqm_xv_data_comm")},
    {QStringLiteral("Distributed Data Processing"), QStringLiteral("fqm_xv_distri_data_proc")},
    {QStringLiteral("Performance"), QStringLiteral("fqm_xv_performance")},
    {QStringLiteral("Heavily Used Configuration"), QStringLiteral("fqm_xv_config")},
    {QStringLiteral("Transaction Rate"), QStringLiteral("fqm_xv_trans_rate")},
    {QStringLiteral("Online Data Entry"), QStringLiteral("fqm_xv_old")},
    {QStringLiteral("End-User Efficiency"), QStringLiteral("fqm_xv_eue")},
    {QStringLiteral("Online Update"), QStringLiteral("fqm_xv_ou")},
    {QStringLiteral("Complex Processing"), QStringLiteral("fqm_xv_complex_proc")},
    {QStringLiteral("Reusability"), QStringLiteral("fqm_xv_reuse")},
    {QStringLiteral("Installation Ease"), QStringLiteral("fqm_xv_inst_ease")},
    {QStringLiteral("Operational Ease"), QStringLiteral("fqm_xv_ops_ease")},
    {QStringLiteral("Multiple Sites"), QStringLiteral("fqm_xv_multi_sites")},
    {QStringLiteral("Facilitate Change"), QStringLiteral("fqm_xv_facil_chng")},
}};

// Position (0-13) of a characteristic by its exact name; -1 when it is none of the fourteen.
inline int characteristic_index(const QString& name) {
    for (int i = 0; i < kCharacteristicCount; ++i)
        if (kCharacteristics[i].name == name)
            return i;
    return -1;
}

// The fourteen degree columns of the rating table, in the rating list's order.
inline const QStringList& characteristic_columns() {
    static const QStringList columns = [] {
        QStringList list;
        for (const Characteristic& characteristic : kCharacteristics)
            list << characteristic.column;
        return list;
    }();
    return columns;
}

using Degrees = std::array<int, kCharacteristicCount>;

} // namespace quorva
