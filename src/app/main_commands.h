#pragma once

#include <QString>
#include <functional>

class QWidget;

// The commands of the main window's menus and toolbar, and how a command opens its window.
namespace quorva {

enum class Command {
    // File
    NewProject,      // "&New Project": a new Add New Project window on every use
    OpenProject,     // "&Open Project": the Function Points window
    CostEstimation,  // "Cost &Estimation"
    ScheduleProject, // "&Schedule a Project"
    Exit,            // "E&xit"
    // View
    ViewToolBar,
    ViewStatusBar,
    // Report
    GenerateReport, // "Generate &Report": a new Report Generation window on every use
    // Tools
    BackupRestore,       // "&Backup && Restore"
    OrganisationDetails, // "Maintain &Organizational Details"
    CostItems,           // "Maintain Cost Items"
    Holidays,            // "Maintain Holidays"
    // Help
    UserGuide, // "&User Guide", F1
    About,     // "&About"
    // Toolbar only
    DefineNewProject, // the "New" button: the one shared Add New Project window
};

enum class OpenMode {
    Single,   // one window of its kind: opened when closed, otherwise brought forward as it is
    EachTime, // a further window on every use
};

class WindowHost;

// How a command opens its child window.
struct WindowOpener {
    // Makes the window, given the main window as its host; the main window shows it in a child
    // window frame, which owns it.
    std::function<QWidget*(WindowHost&)> create = nullptr;
    OpenMode mode = OpenMode::Single;
    // Shown maximised inside the main window, or at its own size.
    bool maximised = false;
    // A fixed border: the frame keeps the window's size and has no minimise or maximise button.
    bool fixed_frame = false;
    // Runs on every use of the command, after the window has been shown or brought forward.
    std::function<void(QWidget*)> on_show = nullptr;
};

} // namespace quorva
