/*
 * Keeps the stack as a singly linked list from head to the tail sentinel z, whose next points to z
 * itself. The top is head->next, so push and pop only relink head, and the stack is empty exactly
 * when head->next is z.
 */
#include "core/BStack.h"

BStack::BStack()
    : head(new node)
    , z(new node) {
    head->next = z;
    z->next = z;
}

BStack::~BStack() {
    node* current = head;
    // Walks from head through every pushed node and stops at z, which is deleted last.
    while (current != z) {
        node* below = current->next;
        delete current;
        current = below;
    }
    delete z;
}

void BStack::push(const QString& value) {
    head->next = new node{value, head->next};
}

QString BStack::pop() {
    if (empty())
        return {};
    node* top = head->next;
    head->next = top->next;
    // The string is moved out before its node is deleted.
    QString value = std::move(top->key);
    delete top;
    return value;
}

bool BStack::empty() const {
    return head->next == z;
}
