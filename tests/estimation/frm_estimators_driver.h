#pragma once

// What the tests of the estimate window do with it beyond the generic driver: rows of earlier
// estimates written straight into the database, the window opened on them, and a whole component
// typed into the entry frame and saved.
#include "estimation/characteristics.h"
#include "estimation/frm_estimators.h"
#include "support/gui_driver.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <memory>

class FrmEstimatorsDriver : public GuiDriver {
public:
    explicit FrmEstimatorsDriver(GuiFixture& fixture)
        : folder(fixture.folder), messages(fixture.messages) {}

    TestAppFolder& folder;
    ScriptedMessages& messages;
    std::unique_ptr<quorva::Frm_Estimators> window;

    // A project row as the project windows write it.
    void add_project(const QString& id, const QString& name, const QVariant& productivity = {}) {
        folder.exec(QStringLiteral("insert into project (fqm_xv_project_id, fqm_xv_project_name, "
                                   "fqm_et_est_tech, fqm_xv_productivity) values (?, ?, ?, ?)"),
                    {id, name, QStringLiteral("Function Points"), productivity});
    }

    // A component row as an earlier save would have left it.
    void add_component(const QString& project, const QString& module, const QString& name,
                       const QString& type, const QString& complexity, int ftrs = 1, int dets = 1) {
        folder.exec(QStringLiteral("insert into tqmxv_component (fqm_xv_projectid, fqm_xv_module, "
                                   "fqm_xv_comp_desc, fqm_xv_comp_type, fqm_xv_comp_complexity, "
                                   "fqm_xv_ftrs, fqm_xv_dets) values (?, ?, ?, ?, ?, ?, ?)"),
                    {project, module, name, type, complexity, ftrs, dets});
    }

    // A rating row whose fourteen degrees add up to the total given (each at most 5).
    void add_ratings(const QString& project, int total) {
        QStringList columns;
        QVariantList values{project};
        for (const quorva::Characteristic& characteristic : quorva::kCharacteristics) {
            const int degree = std::min(total, 5);
            total -= degree;
            columns << characteristic.column;
            values << degree;
        }
        folder.exec(QStringLiteral("insert into tqmxv_VAF (fqm_xv_projectid, %1) values (?%2)")
                        .arg(columns.join(u','), QStringLiteral(",?").repeated(columns.size())),
                    values);
    }

    // Opens the window (which loads itself) and makes it the active window.
    void open() {
        window = std::make_unique<quorva::Frm_Estimators>();
        window->resize(1000, 750);
        show_active(window.get());
        set_root(window.get());
    }

    // The text of a box of the window.
    QString text(const QString& boxName) const { return box(boxName)->text(); }
    // The line edit of the module list, which the user types a new module into.
    QLineEdit* module_box() const { return combo(QStringLiteral("cmb_module_name"))->lineEdit(); }

    // Types a whole component into the entry frame without saving it.
    void type_component(const QString& module, const QString& name, const QString& type,
                        const QString& ftrs, const QString& dets) const {
        GuiDriver::type(module_box(), module);
        GuiDriver::type(QStringLiteral("Txt_comp_Desc"), name);
        choose(QStringLiteral("cbo_comp_Type"), type);
        GuiDriver::type(QStringLiteral("txt_ftrs"), ftrs);
        GuiDriver::type(QStringLiteral("txt_dets"), dets);
    }

    // Types a whole component into the entry frame and presses "Save".
    void enter_component(const QString& module, const QString& name, const QString& type,
                         const QString& ftrs, const QString& dets) const {
        type_component(module, name, type, ftrs, dets);
        click(QStringLiteral("Cmd_Save"));
    }

    // Chooses a characteristic and the degree at the position given on the rating tab, and
    // presses its "Save".
    void rate(const QString& characteristic, int degree) const {
        choose(QStringLiteral("cmb_gsc"), characteristic);
        choose(QStringLiteral("cmb_deg_inf"),
               combo(QStringLiteral("cmb_deg_inf"))->itemText(degree));
        click(QStringLiteral("cmd_Vsave"));
    }
};
