#pragma once

#include <QSet>
#include <QSize>
#include <QString>

class TEgoNetModel;

// Where persons new to the network's links go before a layout settles them (persons imported,
// persons linked for the first time): beside the persons they are linked to, so that the
// layout's steps of two pixels have little way to go. A group of newcomers linked only among
// themselves starts beside the rest of the network, or in the middle of an empty one. Newcomers
// without links are left to the column of persons without links; nobody else moves.
//
// newcomers holds IDs; linkLength is the distance kept from the persons linked to; the
// positions stay inside a client area of the given size, as the layouts keep them.
void PlaceNewcomers(TEgoNetModel& model, const QSet<QString>& newcomers, int linkLength, QSize client);
