#include "PMReverseState.h"

#include "PMThreadControl.h"

#include <QPainter>
#include <QtDebug>

PMReverseState::~PMReverseState()
{
    // A running control thread posts events to the model, which is going: it is cut off from the
    // model first, then stopped and waited for. One that cannot be stopped in time ends on its
    // own and goes then.
    if (controlThread) {
        controlThread->doDetach();
        if (controlThread->stop(stopTimeoutMs)) {
            delete controlThread;
        } else {
            qWarning("[%s][%d] The reverse engineering thread could not be stopped; it ends on its own",
                "PMReverseState", __LINE__);
            controlThread->doDeleteWhenFinished();
        }
        controlThread = nullptr;
    }
    delete painter;
    for (const QPointer<QProgressDialog>& dialog : progress)
        delete dialog.data();
}
