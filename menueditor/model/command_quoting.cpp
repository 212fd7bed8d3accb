#include "command_quoting.h"

#include <QProcess>
#include <QString>

#include "menu_definition.h"

namespace menupen {

namespace {

bool holds(const std::string& s, char c) { return s.find(c) != std::string::npos; }

// A parameter as the line splitter reads it back: bare when it has no blank and no leading quotation
// mark, else inside the quotation mark it does not hold.
std::optional<std::string> parameter(const std::string& p) {
    if (p.empty()) return std::nullopt;
    if (!holds(p, ' ') && p[0] != '"' && p[0] != '\'') return p;
    if (!holds(p, '"')) return "\"" + p + "\"";
    if (!holds(p, '\'')) return "'" + p + "'";
    return std::nullopt;
}

}  // namespace

std::string quoteForCommandLine(const std::string& argument) {
    bool plain = !argument.empty();
    for (char c : argument) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '"') plain = false;
    }
    if (plain) return argument;
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"') {
            quoted += "\"\"\"";  // three marks in a row are one literal mark
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::optional<std::string> lineWithParameters(const std::string& word, const std::string& p1, const std::string& p2) {
    std::optional<std::string> first = parameter(p1);
    if (!first) return std::nullopt;
    std::string line = word + " " + *first;
    if (p2.empty()) return line;
    if (std::optional<std::string> second = parameter(p2)) return line + " " + *second;
    // Both marks in the text: a second blank in a row makes the rest of the line the parameter, leading
    // blank included; the leading blank means nothing to the command-line rule.
    if (p2[0] == ' ') return std::nullopt;
    return line + "  " + p2;
}

std::vector<std::string> programAndArguments(const std::string& p1, const std::string& p2) {
    std::vector<std::string> parts;
    for (const QString& part : QProcess::splitCommand(QString::fromStdString(p1 + " " + p2))) {
        parts.push_back(part.toStdString());
    }
    return parts;
}

std::string droppedText(const std::string& line) { return MenuDefinition::分解の残り(line); }

}  // namespace menupen
