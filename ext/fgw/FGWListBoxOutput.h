// A page of messages for the output dock: one row per message (a severity picture or the given
// icon, the text); a message with an object path shows the path's steps below its row when the
// row is expanded. A double click asks to go to the message's object, the context menu also to
// show it in its view. The page counts the messages that arrived since the count was last set;
// clearing the page clears the count too.
#pragma once

#include "FGWObjectPathItem.h"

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
    QTreeWidgetItem* doAppend(const FGWObjectPathList& path, const QIcon& icon, const QString& text);
    // The picture of a severity ("ERROR", "WARNING", anything else information).
    static QIcon getSeverityIcon(const QString& severity);

    int nWaitingMessages = 0;
};
