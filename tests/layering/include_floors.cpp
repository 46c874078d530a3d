// Reads every #include in src/ and fails when one runs against the floor plan:
// core floors stay below the widget floors, lower floors never include higher
// ones, features never include each other or the shell, and the kit includes
// no feature. Prints each offending file and line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

enum class Side { core, ui, other };

// Levels compare only within one side: kit at ui 0 is not below style at core 2. Across the sides
// only the direction counts, and core may not include ui.
struct Floor
{
    Side side;
    int level;
};

const std::map<std::string, Floor> &floors()
{
    // Folders on the same level are siblings and may not include each other, as with engine and
    // tracker on 3. Features are not listed here: floorOf() gives them ui level 1, between kit on
    // 0 and shell on 2.
    static const std::map<std::string, Floor> table = {
        {"platform", {Side::core, 0}}, {"data", {Side::core, 1}},   {"style", {Side::core, 2}},
        {"engine", {Side::core, 3}},   {"tracker", {Side::core, 3}}, {"pdf", {Side::core, 4}},
        {"models", {Side::core, 5}},   {"kit", {Side::ui, 0}},       {"shell", {Side::ui, 2}},
    };
    return table;
}

const std::set<std::string> &features()
{
    static const std::set<std::string> names = {"tray",     "idle",      "migration", "dashboard",
                                                "projects", "sessions",  "clients",   "invoicing",
                                                "insights", "archive",   "settings"};
    return names;
}

// Looks in the table first, then among the features. A folder found in neither has no floor, and
// violation() lets its includes pass, whether it is the one including or the one included.
std::optional<Floor> floorOf(const std::string &folder)
{
    if (auto it = floors().find(folder); it != floors().end())
        return it->second;
    if (features().count(folder))
        return Floor{Side::ui, 1};
    return std::nullopt;
}

bool isWidgetsHeader(const std::string &header)
{
    // The four raw strings join into one pattern, so each but the last must end in a bar, and only
    // the last closes the group. Only names listed here, or anything under QtWidgets/, count as
    // Widgets.
    static const std::regex widgets(
        R"(^(QtWidgets/.*|QWidget|QDialog|QApplication|QLabel|QPushButton|QToolButton|QMessageBox|QLineEdit|)"
        R"(QScrollArea|QMenu|QMenuBar|QMainWindow|QSystemTrayIcon|QBoxLayout|QHBoxLayout|QVBoxLayout|)"
        R"(QGridLayout|QFormLayout|QStackedWidget|QAbstractButton|QCheckBox|QComboBox|QSpinBox|)"
        R"(QGraphicsEffect|QStyle|QStyleOption|QFileDialog|QFrame|QSplitter|QListView|QTreeView|QTableView)$)");
    return std::regex_match(header, widgets);
}

// The reason an include from `from` (a folder of src/) of `header` breaks the plan, or empty.
std::string violation(const std::string &from, const std::string &header, bool angled)
{
    const std::optional<Floor> own = floorOf(from);
    if (!own)
        return {};
    // Angled includes end here: they are judged by header name, and only for core folders. Quoted
    // ones go on to the comparison of folders.
    if (angled)
        return own->side == Side::core && isWidgetsHeader(header) ? "a core floor includes Widgets" : "";
    // A quoted header without a slash names no folder, so there is nothing to compare.
    const auto slash = header.find('/');
    if (slash == std::string::npos)
        return {};
    const std::string target = header.substr(0, slash);
    const std::optional<Floor> other = floorOf(target);
    // Leaves before the level tests, which would otherwise report a folder that includes its own
    // headers as its own sibling.
    if (!other || target == from)
        return {};
    // The opposite direction, ui including core, matches none of the tests below and ends as
    // allowed.
    if (own->side == Side::core && other->side == Side::ui)
        return "a core floor includes a UI folder";
    if (own->side == other->side && other->level > own->level)
        return "a lower floor includes a higher one";
    // Both sides of the include stand level: clients including archive is reported as a feature,
    // engine including tracker as a sibling floor.
    if (own->side == other->side && other->level == own->level)
        return own->side == Side::ui ? "a feature includes another feature" : "sibling floors include each other";
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: include_floors <src folder>\n";
        return 2;
    }
    const fs::path root = argv[1];
    // Group 1 is the opening bracket or quote, group 2 the header's path. The pattern is tied to
    // the start of the line, so an include behind // does not count.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int broken = 0;
    int files = 0;
    for (const auto &entry : fs::recursive_directory_iterator(root)) {
        const fs::path path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        const fs::path relative = fs::relative(path, root);
        if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end())
            continue; // main.cpp sits above every floor
        // Only the first part of the path decides, so a file deeper down belongs to the same floor
        // as its top folder.
        const std::string folder = relative.begin()->string();
        ++files;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            const std::string why = violation(folder, m[2].str(), m[1].str() == "<");
            if (!why.empty()) {
                std::cout << "src/" << relative.generic_string() << ":" << number << ": " << why << ": "
                          << m[2].str() << "\n";
                ++broken;
            }
        }
    }
    std::cout << files << " files read, " << broken << " includes against the floor plan\n";
    // Having read no file counts as failure too, or a wrong source path would pass unnoticed. A
    // wrong number of arguments gives 2 instead.
    return broken == 0 && files > 0 ? 0 : 1;
}
