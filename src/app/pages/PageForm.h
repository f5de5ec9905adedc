#pragma once

#include "app/AppResources.h"

#include <QPalette>
#include <QWidget>

// Builds a page from its form: the pages are borderless forms docked into the main
// window's tabs, with the program's icons.
template <typename Form>
void SetUpPage(QWidget& page, Form& form)
{
    InitAppResources();
    form.setupUi(&page);
    // The forms sit on the colour of a text field: white on a light desktop, dark on a dark one.
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    page.setPalette(palette);
}
