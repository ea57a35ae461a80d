// Writes the desktop entry: the template followed by one quick action per
// chosen catalogue entry, each opening that entry's address with the
// desktop's opener, so that every address keeps a single source.
//   desktop_entry <template> <output>
#include "launcher/LinkTable.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

struct QuickAction
{
    const char *id;
    const char *control;
    const char *name;
    const char *nameRu;
};

constexpr QuickAction quickActions[] = {
    {"home", "sBitBtn11", "Home page", "Главная"},
    {"forum", "sBitBtn1", "Forum", "Форум"},
    {"latest-posts", "sBitBtn42", "Latest posts", "Последние сообщения"},
    {"news", "sBitBtn4", "News", "Новости"},
    {"download", "sBitBtn30", "Download", "Скачать"},
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::cerr << "usage: desktop_entry <template> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream entry;
    entry << in.rdbuf();
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }

    std::string ids;
    for (const QuickAction &action : quickActions)
        ids += std::string(action.id) + ";";
    std::ostringstream out;
    out << entry.str() << "Actions=" << ids << "\n";
    for (const QuickAction &action : quickActions) {
        const std::string address = LinkTable::addressOf(action.control);
        if (address.empty()) {
            std::cerr << "no catalogue entry for " << action.control << "\n";
            return 1;
        }
        // Characters the Exec key reserves would need quoting; none of the
        // catalogue's addresses has one, so refuse rather than guess.
        if (address.find_first_of(" \t\"'\\><~|&;$*?#()`%") != std::string::npos) {
            std::cerr << "address needs quoting: " << address << "\n";
            return 1;
        }
        out << "\n[Desktop Action " << action.id << "]\n"
            << "Name=" << action.name << "\n"
            << "Name[ru]=" << action.nameRu << "\n"
            << "Exec=xdg-open " << address << "\n";
    }
    std::ofstream file(argv[2]);
    file << out.str();
    return file ? 0 : 1;
}
