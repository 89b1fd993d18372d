// A broken plug-in, "BRK": a library without the metadata function.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int BRK_something()
{
    return 1;
}
