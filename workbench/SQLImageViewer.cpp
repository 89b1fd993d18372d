#include "SQLImageViewer.h"

#include "ModalSeam.h"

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
    if (pixmap.isNull() || !pixmap.save(name, kind.toLatin1().constData()))
        ModalSeam::critical(this, QStringLiteral("Error:"), QStringLiteral("Image can not be saved! "));
}
