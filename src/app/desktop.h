#pragma once
namespace kl {
class Host;
// The game in an SDL window until it exits; returns the process status.
int runDesktop(Host& host);
}  // namespace kl
