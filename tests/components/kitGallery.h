#pragma once

#include "kitFixture.h"

#include <functional>

// Called with each gallery page while it shows: a sheet of views, or the
// navigator with an overlay open.
using GalleryVisit = std::function<void(const QString& name, QWidget* page)>;

// Shows every page of the kit gallery in the current language, in turn.
void showKitGallery(KitWindow& window, const GalleryVisit& visit);
