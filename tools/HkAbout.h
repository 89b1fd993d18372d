// The tools library's about box: a logo, the product's logo, name, version and years.
#pragma once

#include "About.h"

#include <QPixmap>
#include <QString>

class HkAbout : public About
{
    Q_OBJECT

public:
    explicit HkAbout(QWidget* parent = nullptr, const char* name = nullptr);

    void setProductLogo(const QPixmap& logo);
    // Also titles the window "About <name>".
    void setProductName(const QString& name);
    void setProductYears(const QString& years);
    void setProductVersion(const QString& version);
};
