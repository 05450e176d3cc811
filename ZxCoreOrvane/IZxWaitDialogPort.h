#pragma once

// The modal wait dialog that a front end shows while the structure reader works on its worker
// thread. The front end implements it; the engine calls DoModal on the requesting thread and
// Close once from the worker when the request is over.
class IZxWaitDialogPort
{
public:
    virtual ~IZxWaitDialogPort() = default;

    // Shows the dialog and returns once Close has been called; at once when Close came before
    // the dialog could show. The dialog never ends by itself.
    virtual void DoModal() = 0;
    // Ends DoModal, whether the dialog already shows or not yet; never blocks.
    virtual void Close() = 0;
};
