#include "creation_module.h"
#include "shell/screens.h"

namespace kl {

void installCreation(Game& game) {
    installFigureBody(game);
    installCreationScreen(game);
}

}  // namespace kl
