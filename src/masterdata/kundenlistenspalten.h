#pragma once
// The columns in which customers and their history are listed, the same in
// the customer master and wherever else customers are picked or booked.

namespace zelvano {

class DataGrid;

// Marker, group, number, both names, postcode, town, street, phone, e-mail;
// the marker column drawn as its symbol.
void KundenlisteSpaltenSetzen(DataGrid* liste);
// Time and text of a customer's history notes.
void KundenhistorieSpaltenSetzen(DataGrid* liste);

} // namespace zelvano
