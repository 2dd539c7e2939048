// Invite links: the site's address or the program's own scheme, "/i/", the
// invite id, "#", the secret, "." and the share key. Only the three parts
// matter; whatever stands around them is ignored.

export interface InviteLink {
  invite: string;
  secret: string;
  key: string;
}

const INVITE = /\/i\/([A-Za-z0-9]{10,16})[/?]*#([A-Za-z0-9_-]{16,80})\.([A-Za-z0-9_-]{43})/;

export function parseInviteLink(text: string): InviteLink | null {
  const m = INVITE.exec(text.trim());
  return m ? { invite: m[1]!, secret: m[2]!, key: m[3]! } : null;
}
