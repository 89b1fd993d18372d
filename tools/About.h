// The about box's dialog over its form; HkAbout adds the product setters.
#pragma once

#include "Ui_About.h"

#include <QDialog>

class About : public QDialog, public Ui::About
{
    Q_OBJECT

public:
    explicit About(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~About() override;

protected:
    void changeEvent(QEvent* event) override;

protected slots:
    // Puts the form's texts back in the current language.
    virtual void languageChange();
};
