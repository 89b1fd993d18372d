// What a physical model keeps of reverse engineering between and during runs: the row layout of
// the boxes it places, the names chosen per object kind, the connection of the run, the control
// thread, and the progress dialog and counter of each kind. Every model owns one, made with it.
#pragma once

#include "PMObjectType.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QProgressDialog>
#include <QRect>
#include <QStringList>

class DObject;
class MVCModel;
class OdixConnection;
class PMThreadControl;
class QPainter;

struct PMReverseState
{
    static constexpr int kinds = objectTypeKinds;

    PMReverseState() = default;
    ~PMReverseState();
    PMReverseState(const PMReverseState&) = delete;
    PMReverseState& operator=(const PMReverseState&) = delete;

    // Row layout of new boxes, in pixels.
    int margin = 20;
    int cursorX = 20;
    int cursorY = 20;
    int wrapWidth = 1000;
    int nextRowY = 20;
    QRect lastRect;
    // Measures the texts of the boxes during a run, on its own small image; none between runs.
    QPainter* painter = nullptr;
    QImage painterDevice;
    // The names chosen per kind, in ObjectType order.
    QStringList selected[kinds];
    // The objects the model held before the run by a chosen name, per kind by that name, which
    // the run reads again in place (the user's answer Replace); a chosen name the user skipped
    // is no longer chosen.
    QHash<QString, QPointer<MVCModel>> held[kinds];
    // The boxes the run made, in order: the end of the run lays out these alone.
    QList<QPointer<DObject>> made;
    // The project's connection of the run; not owned.
    OdixConnection* connection = nullptr;
    QMap<ObjectType, QStringList> objects;
    // The control thread, made by the first run and kept for later ones.
    PMThreadControl* controlThread = nullptr;
    // How long the end of the state waits for a running control thread to stop.
    int stopTimeoutMs = 5000;
    // Each kind's progress dialog, a child of the editor window, which may delete it first.
    QPointer<QProgressDialog> progress[kinds];
    // When a progress dialog was last moved on: its bar moves at most every 50 ms.
    QElapsedTimer progressMoved;
    // The objects created per kind in the current run.
    int counters[kinds] = {};
    // The create requests handled, and the events posted to the model when the last one was
    // answered (see PMModel::doReverseCreateMore).
    int requests = 0;
    quint64 postsSeen = 0;
    // While requests are taken one after the other within one slice of time.
    bool takingMore = false;
    // From the start of a run until its end event has been handled.
    bool running = false;
    // The run was cancelled and has not ended yet.
    bool halted = false;
    // While the cancel is handled, the end of the run (which the reference loading's event
    // processing may deliver) waits for it.
    bool cancelling = false;
    bool doneWaiting = false;
};
