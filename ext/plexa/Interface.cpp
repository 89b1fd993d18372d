#include "Interface.h"

namespace plexa {

Interface::~Interface() = default;

} // namespace plexa
