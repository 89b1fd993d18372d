// The ODBC page of the output dock: one row per ODBC diagnostic (level picture, SQLSTATE, native
// code, message), copied from the message while it is emitted; the table keeps no pointer to it.
// It counts the messages that arrived since the count was last set (clearing clears the count), and
// its context menu selects all cells, clears the table and copies the selection to the clipboard.
#pragma once

#include <QPixmap>
#include <QTableWidget>

class ODBCMessage;
class QMenu;

class OdixMessageOutput : public QTableWidget
{
    Q_OBJECT
public:
    explicit OdixMessageOutput(QWidget* parent = nullptr);
    ~OdixMessageOutput() override;

    // Stores the count and reports it.
    virtual void setWaitingMessages(int count);
    virtual int getWaitingMessages() const { return nWaitingMessages; }
    // The text copyToClipboard puts on the clipboard for the current selection; empty without one.
    QString getSelectionText() const;
    // The pictures of the two levels.
    const QPixmap& getInfoPixmap() const { return pixmapInfo; }
    const QPixmap& getErrorPixmap() const { return pixmapError; }

public slots:
    virtual void slotMessage(ODBCMessage* pmessage);
    void selectAll() override;
    virtual void slotClear();
    // Row number from 1, then the selected cells of the row separated by tabs, one line per row.
    virtual void copyToClipboard();

signals:
    void signalWaitingMessages(OdixMessageOutput* page);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    static QPixmap getLevelPixmap(const QColor& color);

    int nWaitingMessages = 0;
    QMenu* menu = nullptr;
    QPixmap pixmapError;
    QPixmap pixmapInfo;
};
