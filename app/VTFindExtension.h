// The advanced part of the find dialog: the scope of the search and the classes and fields to
// search, filled by the main window.
#pragma once

#include <QWidget>

class QComboBox;
class QListWidget;

class VTFindExtension : public QWidget
{
    Q_OBJECT
public:
    explicit VTFindExtension(QWidget* parent = nullptr);

    QComboBox* comboScope;
    QListWidget* listClasses;
    QListWidget* listFields;
};
