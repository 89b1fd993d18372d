// What a physical model keeps of reverse engineering between and during runs: the row layout of
// the boxes it places, the names chosen per object kind, the connection of the run, the control
// thread, and the progress dialog and counter of each kind. Every model owns one, made with it.
#pragma once

#include <QMap>
#include <QRect>
#include <QStringList>

class OdixConnection;
class QPainter;
class QProgressDialog;
class QThread;

// The object kinds of reverse engineering; the values index the per-kind state and travel in
// the run's events.
enum ObjectType
{
    objectTypeTable = 0,
    objectTypeView = 1,
    objectTypeProcedure = 2,
    objectTypeFunction = 3,
    objectTypeSequence = 4,
    objectTypeTrigger = 5,
    objectTypeDomain = 6,
    objectTypeEnd = 7 // end of the run
};

struct PMReverseState
{
    static constexpr int kinds = 7;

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
    // Measures the texts of the boxes during a run; none between runs.
    QPainter* painter = nullptr;
    // The names chosen per kind, in ObjectType order.
    QStringList selected[kinds];
    // The project's connection of the run; not owned.
    OdixConnection* connection = nullptr;
    QMap<ObjectType, QStringList> objects;
    // The control thread, made by the first run and kept for later ones.
    QThread* controlThread = nullptr;
    QProgressDialog* progress[kinds] = {};
    int counters[kinds] = {};
};
