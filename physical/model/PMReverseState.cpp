#include "PMReverseState.h"

#include <QPainter>
#include <QProgressDialog>
#include <QThread>

PMReverseState::~PMReverseState()
{
    // A running control thread reads this state: it is stopped and waited for first.
    if (controlThread) {
        controlThread->requestInterruption();
        controlThread->wait();
        delete controlThread;
    }
    delete painter;
    for (QProgressDialog* dialog : progress)
        delete dialog;
}
