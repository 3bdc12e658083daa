#pragma once
#include <iosfwd>
#include <string>

namespace kl {

class Host;

// Runs a script of the headless language against a started game; returns the
// exit status: 0 at the end or `quit`, 1 on a failed `expect`, 2 on a bad line
// or a script that cannot be read (`name` says which in the message).
int runHeadlessScript(Host& host, std::istream& script, const std::string& name, std::ostream& out, std::ostream& err);

// The script's lines as the usage lists them, one a line.
std::string scriptCommands();

}  // namespace kl
