/*
 * Shows a picture in a label inside the field editor's frame and saves it on request. The
 * constructor keeps the pixmap as a member beside the one handed to the label, and saveObject
 * encodes from that member. A failure to encode and a failure to write end in the same message
 * box.
 */
#include "SQLImageViewer.h"

#include "FileWriter.h"
#include "ModalSeam.h"

#include <QBuffer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

SQLImageViewer::SQLImageViewer(QWidget* parent, const QPixmap& pixmap)
    : SQLFieldEditor(parent)
    , pixmap(pixmap)
{
    setWindowTitle(QStringLiteral("Image Viewer"));
    auto* layout = new QGridLayout(objectFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    label = new QLabel(objectFrame);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    layout->addWidget(label, 0, 0);
}

void SQLImageViewer::saveObject()
{
    const QStringList filters {QStringLiteral("PNG  (*.png);;"), QStringLiteral("BMP  (*.bmp);;"),
        QStringLiteral("XBM  (*.xbm);;"), QStringLiteral("XPM  (*.xpm);;"), QStringLiteral("JPEG (*.jpeg);;"),
        QStringLiteral("GIF  (*.gif);;"), QStringLiteral("All Files (*.*)")};
    QString kind;
    const QString name = getSaveName(tr("Save image"), filters, &kind);
    if (name.isEmpty())
        return;
    // Made in memory first, then written whole (FileWriter): a failed write keeps the old file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString message;
    // The order matters: a null pixmap or a failed encoding stops the chain before writeFile is
    // called. The message is then still empty and the short text is shown; a reason can come from
    // writeFile alone.
    if (pixmap.isNull() || !pixmap.save(&buffer, kind.toLatin1().constData())
        || !FileWriter::writeFile(name, bytes, &message))
        ModalSeam::critical(this, QStringLiteral("Error:"),
            message.isEmpty() ? QStringLiteral("Image can not be saved! ")
                              : QStringLiteral("Image can not be saved! \n\n") + message);
}
