#include "PMReverseState.h"

#include "PMThreadControl.h"

#include <QPainter>
#include <QtDebug>

PMReverseState::~PMReverseState()
{
    // A running control thread posts events to the model: it is stopped and waited for first.
    if (controlThread) {
        if (controlThread->stop())
            delete controlThread;
        else
            qWarning("[%s][%d] The reverse engineering thread could not be stopped", "PMReverseState", __LINE__);
    }
    delete painter;
    for (const QPointer<QProgressDialog>& dialog : progress)
        delete dialog.data();
}
