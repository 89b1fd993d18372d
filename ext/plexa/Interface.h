// The base of every component that the component framework hands out: plug-in factories, the
// trader itself and the library locator.
#pragma once

namespace plexa {

class Interface
{
public:
    Interface() = default;
    virtual ~Interface();

    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;
};

} // namespace plexa
