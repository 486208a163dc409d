// The main window's menu bar, toolbar and status bar.
#include "app/main_window.h"

#include "common/clock.h"
#include "common/dates.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace quorva {

namespace {

struct ToolButton {
    // The key is also the action text, the object name of both the action and its button widget,
    // and the picture's file name.
    const char* key;
    const char* tooltip;
    Command command;
};

// The toolbar's buttons in order: key (also the name of its picture), tooltip, command.
constexpr ToolButton kToolButtons[] = {
    {"New", "Define New Project ", Command::DefineNewProject},
    {"Report", "Reports", Command::GenerateReport},
    {"BackUp", "Data Base BackUp", Command::BackupRestore},
    {"Help", "Help", Command::UserGuide},
    {"Stop", "Exit", Command::Exit},
};

// The toolbar's pictures, keyed like its buttons.
QIcon toolbar_picture(const QString& key) {
    // The key is lowercased: "BackUp" gives ":/app/icons/backup.svg".
    return QIcon(QStringLiteral(":/app/icons/%1.svg").arg(key.toLower()));
}

} // namespace

QAction* Estimator::add_command(QMenu* menu, Command command, const QString& text) {
    // Triggering goes through run(), so a disabled command does nothing. The item is recorded as
    // the command's menu item and added to its list, so update_enabled() reaches it too.
    QAction* item = menu->addAction(text);
    connect(item, &QAction::triggered, this, [this, command] { run(command); });
    menuActions_.insert(command, item);
    commandActions_[command].append(item);
    return item;
}

void Estimator::build_menus() {
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Without this the trailing separator after Exit would be hidden.
    file->setSeparatorsCollapsible(false); // its closing separator line is shown
    add_command(file, Command::NewProject, QStringLiteral("&New Project"));
    add_command(file, Command::OpenProject, QStringLiteral("&Open Project"));
    file->addSeparator();
    add_command(file, Command::CostEstimation, QStringLiteral("Cost &Estimation"));
    file->addSeparator();
    add_command(file, Command::ScheduleProject, QStringLiteral("&Schedule a Project"));
    file->addSeparator();
    add_command(file, Command::Exit, QStringLiteral("E&xit"));
    file->addSeparator();

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    // The check mark flips first; the bar then shows exactly while it is set.
    QAction* toolBar = view->addAction(QStringLiteral("ToolBar"));
    toolBar->setCheckable(true);
    // Checked before the toggled handler is connected: tbToolBar does not exist yet, since
    // build_toolbar() runs after build_menus().
    toolBar->setChecked(true);
    connect(toolBar, &QAction::toggled, this, [this](bool on) { tbToolBar->setVisible(on); });
    // Recorded by hand, not through add_command(), because these react to toggled rather than
    // calling run().
    menuActions_.insert(Command::ViewToolBar, toolBar);
    commandActions_[Command::ViewToolBar].append(toolBar);
    QAction* statusBar = view->addAction(QStringLiteral("StatusBar"));
    statusBar->setCheckable(true);
    statusBar->setChecked(true);
    connect(statusBar, &QAction::toggled, this, [this](bool on) { sbStatusBar->setVisible(on); });
    menuActions_.insert(Command::ViewStatusBar, statusBar);
    commandActions_[Command::ViewStatusBar].append(statusBar);

    QMenu* report = bar->addMenu(QStringLiteral("&Report"));
    report->setObjectName(QStringLiteral("mnuReport"));
    add_command(report, Command::GenerateReport, QStringLiteral("Generate &Report"));

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    tools->setSeparatorsCollapsible(false);
    add_command(tools, Command::BackupRestore, QStringLiteral("&Backup && Restore"));
    tools->addSeparator();
    add_command(tools, Command::OrganisationDetails,
                QStringLiteral("Maintain &Organizational Details"));
    tools->addSeparator();
    add_command(tools, Command::CostItems, QStringLiteral("Maintain Cost Items"));
    tools->addSeparator();
    add_command(tools, Command::Holidays, QStringLiteral("Maintain Holidays"));
    tools->addSeparator();

    windowMenu_ = bar->addMenu(QStringLiteral("&Window"));
    windowMenu_->setObjectName(QStringLiteral("mnuWindow"));
    // The list of child windows is filled only as the menu opens, so it matches the windows at
    // that moment.
    connect(windowMenu_, &QMenu::aboutToShow, this, &Estimator::refresh_window_list);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* guide = add_command(help, Command::UserGuide, QStringLiteral("&User Guide"));
    guide->setShortcut(QKeySequence(Qt::Key_F1));
    // Limited to this window and its children, so F1 does not fire from other top-level windows
    // such as the help window.
    guide->setShortcutContext(Qt::WindowShortcut);
    addAction(guide); // F1 works from every child window, with or without the menu bar
    help->addSeparator();
    add_command(help, Command::About, QStringLiteral("&About"));
}

void Estimator::build_toolbar() {
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setWindowTitle(QStringLiteral("ToolBar"));
    // Not movable, not floatable and only allowed at the top, so it always sits under the menu
    // bar.
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setAllowedAreas(Qt::TopToolBarArea);
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbToolBar->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, tbToolBar);

    for (const ToolButton& spec : kToolButtons) {
        const QString key = QString::fromLatin1(spec.key);
        QAction* button = tbToolBar->addAction(toolbar_picture(key), key);
        button->setObjectName(key);
        button->setToolTip(QString::fromLatin1(spec.tooltip));
        // The button widget gets the same name as its action, so it can be found by the same key.
        tbToolBar->widgetForAction(button)->setObjectName(key);
        const Command command = spec.command;
        connect(button, &QAction::triggered, this, [this, command] { run(command); });
        // Only added to commandActions_, not to menuActions_: a command with a menu item keeps it
        // as action(), and a button is enabled along with its menu item.
        commandActions_[command].append(button);
    }
}

void Estimator::build_status_bar() {
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar);

    auto panel = [this](const QString& name) {
        auto* label = new QLabel(sbStatusBar);
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        return label;
    };
    statusPanel_ = panel(QStringLiteral("pnlStatus"));
    statusPanel_->setText(QStringLiteral("Status"));
    datePanel_ = panel(QStringLiteral("pnlDate"));
    timePanel_ = panel(QStringLiteral("pnlTime"));
    // The status panel stretches; date and time stay at the right edge.
    sbStatusBar->addWidget(statusPanel_, 1);
    sbStatusBar->addPermanentWidget(datePanel_);
    sbStatusBar->addPermanentWidget(timePanel_);

    clockTimer_ = new QTimer(this);
    clockTimer_->setObjectName(QStringLiteral("clockTimer"));
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, &Estimator::refresh_clock);
    clockTimer_->start();
    // Called once at once so the date and time panels are not empty during the first second.
    refresh_clock();
}

void Estimator::refresh_clock() {
    const QDateTime moment = now();
    datePanel_->setText(format_short_date(moment.date()));
    // Time in the system locale's short format; the date comes from format_short_date().
    timePanel_->setText(QLocale::system().toString(moment.time(), QLocale::ShortFormat));
}

} // namespace quorva
