// A page of messages for the output dock: one row per message (a severity picture or the given
// icon, the text); a message with an object path shows the path's steps below its row when the
// row is expanded. A double click asks to go to the message's object, the context menu also to
// show it in its view. The page counts the messages that arrived since the count was last set;
// clearing the page clears the count too.
//
// A command that sends many messages (a validation of a large model sends a hundred thousand)
// opens a batch: its messages are then gathered and added to the page together, in one insertion
// and one new count, when the event loop next runs (a long command that hands the window its
// events shows them as they come) and when the batch ends. A page scrolled to its end follows
// the newest message; one scrolled back to older messages stays where it is.
#pragma once

#include "FGWObjectPathItem.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QTreeWidget>

class FGWListBoxOutput : public QTreeWidget
{
    Q_OBJECT
public:
    explicit FGWListBoxOutput(QWidget* parent = nullptr);
    ~FGWListBoxOutput() override;

    int getWaitingMessages() const { return nWaitingMessages; }
    // Stores the count and reports it.
    void setWaitingMessages(int count);
    // The object path of a row (empty for a plain message).
    FGWObjectPathList getPath(const QTreeWidgetItem* row) const;
    // Opens and ends a batch of messages (see above); batches may nest, and the rows arrived are
    // on the page when the outermost one ends.
    void beginBatch();
    void endBatch();

public slots:
    void slotAppend(const QString& severity, const QString& text);
    void slotAppend(FGWObjectPathList path, const QString& severity, const QString& text);
    void slotAppend(FGWObjectPathList path, const QPixmap& pixmap, const QString& text);
    void slotClear();
    // Removes the messages whose paths lead through `object` (a step holding its address).
    void slotRemoveAbout(const QObject* object);

signals:
    void signalWaitingMessages(FGWListBoxOutput* page);
    void signalGoTo(FGWObjectPathList path);
    void signalGoToView(FGWObjectPathList path);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void doAppend(const FGWObjectPathList& path, const QIcon& icon, const QString& text);
    // Puts the rows gathered by the batch on the page.
    void doAddPending();
    // Whether the page shows its last row (nothing to scroll down to).
    bool getIsAtEnd() const;
    // Counts the objects that `path` leads through, up (`by` 1) or down (-1).
    void doCountAbout(const FGWObjectPathList& path, int by);
    // The picture of a severity ("ERROR", "WARNING", anything else information).
    QIcon getSeverityIcon(const QString& severity);

    int nWaitingMessages = 0;
    int nBatches = 0;
    bool bAddPosted = false;
    QList<QTreeWidgetItem*> listPending;
    // For each object (by address) the number of rows whose paths lead through it: a page asked
    // to forget an object that none of its rows names has nothing to look through.
    QHash<qintptr, int> hashAbout;
    QIcon iconInformation;
    QIcon iconWarning;
    QIcon iconCritical;
};
