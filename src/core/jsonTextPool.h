#pragma once

#include <QString>
#include <string>
#include <unordered_map>

// The texts of JSON values that repeat, as the group or package id of many
// products: each distinct one is converted once and then shared.
class JsonTextPool
{
public:
    QString text(const std::string& utf8);

private:
    std::unordered_map<std::string, QString> m_texts;
};
