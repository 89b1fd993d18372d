// The viewer of a binary value of the result grid read as a picture: the picture at its own size,
// centred; Save writes it in the format of the chosen kind.
#pragma once

#include "SQLFieldEditor.h"

#include <QPixmap>

class QLabel;

class SQLImageViewer : public SQLFieldEditor
{
    Q_OBJECT
public:
    SQLImageViewer(QWidget* parent, const QPixmap& pixmap);

    QLabel* getLabel() const { return label; }

protected slots:
    void saveObject() override;

private:
    QLabel* label;
    QPixmap pixmap;
};
