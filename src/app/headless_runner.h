#pragma once
#include <iosfwd>
#include <iterator>
#include <string>

namespace kl {

class Host;

// Runs a script of the headless language against a started game; returns the
// exit status: 0 at the end or `quit`, 1 on a failed `expect`, 2 on a bad line
// or a script that cannot be read (`name` says which in the message).
int runHeadlessScript(Host& host, std::istream& script, const std::string& name, std::ostream& out, std::ostream& err);

// The script's lines as the usage lists them, one a line.
std::string scriptCommands();

// "a, b or c" of a table's names, for a message that says what a word can be.
template <typename Table>
std::string choices(const Table& table) {
    std::string out;
    const size_t n = std::size(table);
    for (size_t i = 0; i < n; ++i) out += (i == 0 ? "" : i + 1 == n ? " or " : ", ") + std::string(table[i].name);
    return out;
}

}  // namespace kl
