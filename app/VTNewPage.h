// A page of the tabbed New dialog: an icon view of kinds on the left and, on the right, labelled
// fields one above the other, ending with the name and the location. validate() says what is
// missing (type, name, location) in that order and puts the focus on it.
#pragma once

#include <QWidget>

class FGWDirSelector;
class QFormLayout;
class QLineEdit;
class QListWidget;
class VTNew;

class VTNewPage : public QWidget
{
    Q_OBJECT
public:
    VTNewPage(VTNew* dialog, QWidget* parent);

    // The current kind's text, or empty.
    virtual QString getType() const;
    virtual QString getName() const;
    // The chosen folder with "/" appended, or empty.
    virtual QString getLocation() const;
    virtual bool validate();

    QListWidget* getIconView() const { return viewTypes; }
    QLineEdit* getNameEdit() const { return editName; }
    FGWDirSelector* getLocationSelector() const { return selectorLocation; }

protected:
    // Adds a kind; the first one added is selected.
    void addType(const QString& text, const QString& picture);
    // Adds a labelled field above the name.
    void addField(const QString& label, QWidget* field);
    // Adds the name and location fields, below every other field.
    void addNameAndLocation(const QString& nameLabel);

    VTNew* dialog;

private:
    QListWidget* viewTypes;
    QFormLayout* form;
    QLineEdit* editName = nullptr;
    FGWDirSelector* selectorLocation = nullptr;
};
