// The e-mail address of a recipient. Without the optional Google contacts
// (this build enables none), only a text that is itself an address has one.
export function emailAddressOf(recipient: string): string | null {
  return recipient.includes('@') ? recipient : null;
}
